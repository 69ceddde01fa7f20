// The log as the engine keeps it: each event's canonical text, packed into
// large blocks. Texts are what gets stored and sent, so keeping them (rather
// than parsed objects) keeps memory close to the size of the log itself.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace qv {

class EventLog {
 public:
  void append(std::string_view text);
  size_t size() const { return entries_.size(); }
  std::string_view text(size_t index) const { return entries_.at(index); }
  size_t bytes() const { return bytes_; }

 private:
  static constexpr size_t kBlockSize = size_t(1) << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t blockLeft_ = 0;
  char* next_ = nullptr;
  std::vector<std::string_view> entries_;
  size_t bytes_ = 0;
};

}  // namespace qv
