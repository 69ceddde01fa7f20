#include "engine/base/text_ids.h"

#include <algorithm>
#include <utility>

#include "engine/base/text_map.h"

namespace qv {

uint32_t TextIds::idOf(std::string_view text) {
  if (2 * (size() + 1) > slots_.size()) grow();
  uint32_t hash = uint32_t(TextHash{}(text));
  size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.id == kEmpty) {
      slot = {hash, uint32_t(size())};
      texts_.append(text);
      ends_.push_back(texts_.size());
      return slot.id;
    }
    if (slot.hash == hash && this->text(slot.id) == text) return slot.id;
  }
}

std::string_view TextIds::text(uint32_t id) const {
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
