// The hub's shared state: who the captain is, the members and their ids, the
// join code. Every connection reaches the others only through here, under
// one mutex held for lookups, queue pushes, admission and removal, never
// while a socket is read or written.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/captain/poison_mutex.h"

namespace qv::captain {

// A connection's outgoing queue, as other connections see it.
class Outbox {
 public:
  virtual ~Outbox() = default;
  virtual void deliver(std::shared_ptr<const std::string> text) = 0;
};

// Why a connection was turned away; it gets no answer, so only the log says.
enum class Refusal {
  unavailable,  // the hub is stopping, or its state is unusable
  not_local,    // a captain from another machine
  wrong_code,
  no_captain,   // a member while nobody leads
};

struct Admission {
  enum class Role { captain, member };
  Role role = Role::member;  // asked for; held when admitted
  std::optional<Refusal> refusal = Refusal::unavailable;  // nothing when admitted
  std::uint64_t generation = 0;  // captain: which captain this connection is
  std::string member_id;         // member: "m1", "m2", ...

  bool admitted() const { return !refusal; }
};

class HubState {
 public:
  // False when the state is unusable; the code is not changed then.
  bool set_join_code(std::string_view code);

  // A captain only from a local peer with the code; a member only with the
  // code while a captain is registered.
  Admission admit(std::string_view role, std::string_view pin, bool peer_is_local,
                  std::weak_ptr<Outbox> outbox);

  // Forwarded to the captain in its envelope when it is one JSON value.
  void from_member(const std::string& member_id, std::string_view text);

  // Routed by the captain's envelope markers to one member or to all.
  void from_captain(std::string text);

  void leave(const Admission& who);

  // The hub is going away: nothing is delivered or admitted any more, so
  // connections torn down with it do not post to a stopped event loop.
  void close();

 private:
  bool open(const PoisonMutex::Guard& guard) const { return guard.usable() && !closed_; }

  PoisonMutex mutex_;
  bool closed_ = false;
  std::string join_code_;
  bool has_captain_ = false;
  std::weak_ptr<Outbox> captain_;
  std::uint64_t captain_generation_ = 0;
  std::map<std::string, std::weak_ptr<Outbox>> members_;
  std::uint64_t member_counter_ = 0;
};

}  // namespace qv::captain
