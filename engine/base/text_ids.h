// Texts named by small ids, given in the order the texts first come, for an
// index that names the same texts over and over (the skus each day sold).
// The slots are open addressing in one flat array and the texts lie end to
// end in one buffer: a lookup reads a slot, which says where its text lies,
// and the text's bytes, where a node-based map reads a bucket, the node
// before it and the node, each anywhere in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TextIds {
 public:
  // The id of `text`; a new text gets the next id (the count so far).
  uint32_t idOf(std::string_view text);
  // The id of `text` if it has one; gives no new id.
  std::optional<uint32_t> find(std::string_view text) const;
  // Valid until the next new text.
  std::string_view text(uint32_t id) const;
  size_t size() const { return ends_.size(); }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    uint32_t hash = 0;  // the text's hash, low bits; the probe starts there
    uint32_t id = kEmpty;
    size_t start = 0;  // where the text lies in texts_
    size_t size = 0;
  };
  // The slot that holds `text`, or the empty slot where it would go.
  size_t slotOf(std::string_view text, uint32_t hash) const;
  void grow();

  std::vector<Slot> slots_;  // a power of two, at most half full
  std::string texts_;
  std::vector<size_t> ends_;  // where each id's text ends in texts_
};

}  // namespace qv
