/*
 * Indexes op ids by their position in opIds_: a slot holds position plus one, zero means empty,
 * and collisions probe onward under a power-of-two mask.
 */
#include "engine/op_id_index.h"

#include <functional>

namespace qv {

size_t OpIdIndex::slotOf(std::string_view opId) const {
  size_t mask = slots_.size() - 1;
  size_t slot = std::hash<std::string_view>{}(opId) & mask;
  while (slots_[slot] != 0 && opIds_.text(slots_[slot] - 1) != opId) slot = (slot + 1) & mask;
  return slot;
}

std::optional<size_t> OpIdIndex::find(std::string_view opId) const {
  if (slots_.empty()) return std::nullopt;
  uint32_t entry = slots_[slotOf(opId)];
  if (entry == 0) return std::nullopt;
  return size_t(entry - 1);
}

void OpIdIndex::grow() {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  for (uint32_t entry : old)
    if (entry != 0) slots_[slotOf(opIds_.text(entry - 1))] = entry;
}

void OpIdIndex::add(std::string_view opId) {
  opIds_.append(opId);
  // Keeps the table at most half full: at 512 of 1024 used, the next add doubles it to 2048.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  size_t slot = slotOf(opId);
  // An id already indexed keeps its first position, though its text was still appended above.
  if (slots_[slot] != 0) return;
  slots_[slot] = uint32_t(opIds_.size());
  ++used_;
}

}  // namespace qv
