#include "engine/base/text_arena.h"

#include <cstring>

namespace qv {

void TextArena::append(std::string_view text) {
  if (text.size() > blockLeft_) {
    size_t size = text.size() > kBlockSize ? text.size() : kBlockSize;
    blocks_.emplace_back(new char[size]);  // left uninitialised: every byte is written before it is read
    next_ = blocks_.back().get();
    blockLeft_ = size;
  }
  if (!text.empty()) std::memcpy(next_, text.data(), text.size());
  entries_.emplace_back(next_, text.size());
  next_ += text.size();
  blockLeft_ -= text.size();
  bytes_ += text.size();
}

}  // namespace qv
