#include "engine/base/text_arena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace qv {

namespace {

constexpr size_t kFirstBlock = size_t(1) << 16;
constexpr size_t kHugeBlock = size_t(2) << 20;

// A log of a million events is a gigabyte of text written once: in blocks of
// huge pages the kernel takes one fault per 2 MB instead of one per 4 KB.
// Elsewhere (WebAssembly) aligning would only waste memory.
char* newBlock(size_t size) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
  if (size % kHugeBlock == 0) {
    void* block = std::aligned_alloc(kHugeBlock, size);
    if (!block) throw std::bad_alloc();
    madvise(block, size, MADV_HUGEPAGE);
    return static_cast<char*>(block);
  }
#endif
  void* block = std::malloc(size);
  if (!block) throw std::bad_alloc();
  return static_cast<char*>(block);
}

}  // namespace

void TextArena::FreeBlock::operator()(char* block) const { std::free(block); }

void TextArena::append(std::string_view text) {
  if (text.size() > blockLeft_) {
    // Blocks grow from small (most arenas hold a few events) to huge pages.
    size_t size = blocks_.empty() ? kFirstBlock : std::min(2 * lastBlock_, kHugeBlock);
    if (text.size() > size) size = (text.size() + kHugeBlock - 1) / kHugeBlock * kHugeBlock;
    blocks_.emplace_back(newBlock(size));  // left uninitialised: every byte is written before it is read
    next_ = blocks_.back().get();
    blockLeft_ = lastBlock_ = size;
  }
  if (!text.empty()) std::memcpy(next_, text.data(), text.size());
  entries_.emplace_back(next_, text.size());
  next_ += text.size();
  blockLeft_ -= text.size();
  bytes_ += text.size();
}

void TextArena::keep(std::string_view text) {
  entries_.push_back(text);
  bytes_ += text.size();
}

}  // namespace qv
