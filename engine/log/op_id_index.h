// `seen`: from opId to the event that carries it. The opIds sit in an arena
// in log order (entry i belongs to event i) and an open-addressing table of
// event numbers finds them; a million events cost tens of megabytes, not the
// hundreds a map of strings would.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/text_arena.h"

namespace qv {

class OpIdIndex {
 public:
  // Records the opId of the next event; an opId already known keeps its
  // first event.
  void add(std::string_view opId);
  std::optional<size_t> find(std::string_view opId) const;

 private:
  size_t slotOf(std::string_view opId, uint64_t hash) const;
  void grow();

  TextArena opIds_;
  // 0 = empty; else a tag (the low 32 bits of the opId's hash) in the high
  // half, so most probes never touch the text, and event index + 1 below.
  std::vector<uint64_t> slots_;
  size_t used_ = 0;
};

}  // namespace qv
