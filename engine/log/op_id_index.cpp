/*
 * Linear-probing hash table with a power-of-two slot count, so a mask replaces the modulo; slotOf
 * gives either the slot holding the opId or the empty slot that ends its probe, which add then
 * fills.
 */
#include "engine/log/op_id_index.h"

#include <functional>

namespace qv {

size_t OpIdIndex::slotOf(std::string_view opId, uint64_t hash) const {
  size_t mask = slots_.size() - 1;
  size_t slot = hash & mask;
  uint64_t tag = hash & 0xFFFFFFFFu;
  while (slots_[slot] != 0 && ((slots_[slot] >> 32) != tag || opIds_.text(uint32_t(slots_[slot]) - 1) != opId))
    slot = (slot + 1) & mask;
  return slot;
}

std::optional<size_t> OpIdIndex::find(std::string_view opId) const {
  if (slots_.empty()) return std::nullopt;
  uint64_t entry = slots_[slotOf(opId, std::hash<std::string_view>{}(opId))];
  if (entry == 0) return std::nullopt;
  return size_t(uint32_t(entry) - 1);
}

void OpIdIndex::grow() {
  std::vector<uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  size_t mask = slots_.size() - 1;
  for (uint64_t entry : old) {
    if (entry == 0) continue;
    // Only the low bits place an entry, and the text is not needed: the
    // stored tag plus the probe restart are enough when growing.
    size_t slot = (entry >> 32) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = entry;
  }
}

void OpIdIndex::add(std::string_view opId) {
  // Appended even for a duplicate opId, keeping arena entry i as the opId of event i.
  opIds_.append(opId);
  // Keeps the table at most half full; the first growth makes 1024 slots.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  uint64_t hash = std::hash<std::string_view>{}(opId);
  size_t slot = slotOf(opId, hash);
  if (slots_[slot] != 0) return;
  // The arena size here equals the event index + 1: the first event stores 1, which find turns
  // back into 0.
  slots_[slot] = (hash << 32) | uint64_t(opIds_.size());
  ++used_;
}

}  // namespace qv
