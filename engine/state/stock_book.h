// Stock records by key sku|location (keys.h). Every event's moves look here,
// so the keys are named by ids in one flat table (text_ids.h) and the
// records lie in one array by id: a lookup reads a slot, the key's bytes and
// the record, where a node-based map reads a bucket, two nodes and the key's
// own block. Entries come in the order their keys first came; what reads
// them in key order sorts its own copy.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/text_ids.h"

namespace qv {

struct StockRecord {
  int64_t qty = 0;    // thousandths of the base unit
  int64_t value = 0;  // cost of what is on hand, in minor units
};

class StockBook {
 public:
  // The record at `key`, or null when the key never held stock.
  const StockRecord* find(std::string_view key) const {
    auto id = keys_.find(key);
    return id ? &records_[*id] : nullptr;
  }
  // The record at `key`, added as (0, 0) when there is none.
  StockRecord& operator[](std::string_view key) {
    uint32_t id = keys_.idOf(key);
    if (id == records_.size()) records_.emplace_back();
    return records_[id];
  }
  size_t size() const { return records_.size(); }

  // Yields (key, record) pairs.
  class Iterator {
   public:
    Iterator(const StockBook& book, uint32_t id) : book_(&book), id_(id) {}
    std::pair<std::string_view, const StockRecord&> operator*() const {
      return {book_->keys_.text(id_), book_->records_[id_]};
    }
    Iterator& operator++() {
      ++id_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return id_ == other.id_; }

   private:
    const StockBook* book_;
    uint32_t id_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, uint32_t(records_.size())}; }

 private:
  TextIds keys_;
  std::vector<StockRecord> records_;  // by key id
};

}  // namespace qv
