/*
 * Gives texts ids through a linearly probed hash table whose slots point into one growing text
 * buffer; idOf adds, find only looks, and grow rehashes before a new text could fill more than
 * half the slots.
 */
#include "engine/base/text_ids.h"

#include <algorithm>
#include <utility>

#include "engine/base/text_map.h"

namespace qv {

uint32_t TextIds::idOf(std::string_view text) {
  // Grows before the lookup: 8 texts fit 16 slots, and asking for a ninth makes 18 > 16, doubling
  // to 32.
  if (2 * (size() + 1) > slots_.size()) grow();
  uint32_t hash = uint32_t(TextHash{}(text));
  Slot& slot = slots_[slotOf(text, hash)];
  if (slot.id == kEmpty) {
    slot = {hash, uint32_t(size()), texts_.size(), text.size()};
    texts_.append(text);
    ends_.push_back(texts_.size());
  }
  return slot.id;
}

std::optional<uint32_t> TextIds::find(std::string_view text) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[slotOf(text, uint32_t(TextHash{}(text)))];
  if (slot.id == kEmpty) return std::nullopt;
  return slot.id;
}

size_t TextIds::slotOf(std::string_view text, uint32_t hash) const {
  size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  // Since the slots are at most half full, an empty slot always ends the probe.
  for (;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.id == kEmpty) return at;
    if (slot.hash == hash && slot.size == text.size() && texts_.compare(slot.start, slot.size, text) == 0) return at;
  }
}

std::string_view TextIds::text(uint32_t id) const {
  // Id 0 starts at 0, others where the previous ended: with "ab" then "c", ends_ is {2, 3} and id
  // 1 is byte 2 alone.
  size_t start = id ? ends_[id - 1] : 0;
  return std::string_view(texts_).substr(start, ends_[id] - start);
}

void TextIds::grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<size_t>(16, 2 * slots_.size())));
  size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.id == kEmpty) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].id != kEmpty) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace qv
