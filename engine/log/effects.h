// The applying step, split in two so that it is all or nothing: Effects sums
// what one event does to each balance and stock key and checks every result
// against the safe-integer range; commit() then writes the results. The same
// summing serves validation (money accounts never below 0, stock sound).
#pragma once

#include <string>
#include <vector>

#include "engine/base/primitives.h"
#include "engine/state/event.h"
#include "engine/state/state.h"

namespace qv {

class Effects {
 public:
  struct Balance {
    std::string key;
    int128 sum;     // before + every change of this event
    int64_t after() const { return int64_t(sum); }
  };
  struct Stock {
    std::string key;
    int128 qty;
    int128 value;
  };

  // Raises "NOT_INTEGER" when a result would leave the safe range.
  Effects(const State& state, const std::vector<JournalLine>& lines, const std::vector<StockMove>& moves);

  // Entries in order of first appearance in the event.
  const std::vector<Balance>& balances() const { return balances_; }
  const std::vector<Stock>& stock() const { return stock_; }

  void commit(State& state) const;

 private:
  std::vector<Balance> balances_, customers_, suppliers_, gifts_;
  std::vector<Stock> stock_;
};

}  // namespace qv
