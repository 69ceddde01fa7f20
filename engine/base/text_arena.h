// Many texts packed into large blocks, each kept for the life of the arena.
// The log keeps its events' canonical texts here (the stored and transmitted
// form, so memory stays close to the size of the log itself), and the opId
// index its opIds. Views handed out stay valid: blocks never move.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace qv {

class TextArena {
 public:
  void append(std::string_view text);
  // Lists a text that outlives the arena where it lies, without a copy.
  void keep(std::string_view text);
  size_t size() const { return entries_.size(); }
  std::string_view text(size_t index) const { return entries_.at(index); }
  size_t bytes() const { return bytes_; }

 private:
  struct FreeBlock {
    void operator()(char* block) const;
  };
  std::vector<std::unique_ptr<char, FreeBlock>> blocks_;
  size_t blockLeft_ = 0, lastBlock_ = 0;
  char* next_ = nullptr;
  std::vector<std::string_view> entries_;
  size_t bytes_ = 0;
};

}  // namespace qv
