// A connection's outgoing queue: the texts waiting for its socket, the one
// being written first, with a bound on the bytes a member may leave unread.
//
// The bound spares one message whatever its size: a member that joins or
// heals receives the whole log in one message, and the captain sends more
// right behind it, so a catch-up must never count against the member. The
// size of that message is bounded already, by the largest text the hub reads
// from the captain. Everything else waiting is held to the bound, so a member
// that stops reading holds at most one catch-up and the bound in memory.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <string>

namespace qv::captain {

// A member that falls this far behind is not reading: ordinary traffic is
// one sealed event (about a kilobyte) per sale, and a few megabytes are
// thousands of them, which a phone on shop Wi-Fi takes in about a second.
inline constexpr std::size_t kMemberBacklogMaxBytes = std::size_t{8} << 20;

class OutgoingQueue {
 public:
  // `max_bytes`: the bound on everything waiting except its largest text.
  explicit OutgoingQueue(std::size_t max_bytes) : max_bytes_(max_bytes) {}

  // False, and the text is not taken, when it would pass the bound.
  bool push(std::shared_ptr<const std::string> text);
  bool empty() const { return texts_.empty(); }
  const std::string& front() const { return *texts_.front(); }
  void pop();
  // Everything waiting, the largest text included.
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t max_bytes_;
  std::deque<std::shared_ptr<const std::string>> texts_;
  std::multiset<std::size_t> sizes_;  // its last is the spared one
  std::size_t bytes_ = 0;
};

}  // namespace qv::captain
