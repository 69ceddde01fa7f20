// The records of money control that the state keeps: drawer shifts, and the
// per-day totals the owner's daily summary and the cost-centre report read
// instead of the log (what each centre earned and spent; what was sold,
// per product, and the open items' net).
//
// Totals are kept per business day: an event counts in its own day, however
// late it was entered. Sums are 128-bit, so adding can neither wrap nor fail;
// a query checks the safe-integer range of what it hands out.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/primitives.h"
#include "engine/base/text_ids.h"

namespace qv {

// A drawer the shop runs shifts on; one that never had a shift is not in
// the state at all ("unmanaged").
enum class DrawerState { Open, Closed };
inline std::string_view drawerStateText(DrawerState state) { return state == DrawerState::Open ? "open" : "closed"; }

struct Shift {
  std::string drawer;
  bool open = true;
};

struct CentreTotals {
  int128 income = 0;  // credit minus debit on revenue accounts
  int128 costs = 0;   // debit minus credit on cost accounts
};
// YYYYMMDD -> cost centre -> that day's totals.
using CostCentreDays = std::map<uint32_t, std::map<std::string, CentreTotals, std::less<>>>;

struct SoldQty {
  uint32_t sku;  // id in DaySales::skus
  int64_t qty;   // one line's, so in the safe range; a day's sum may not be
};
struct SoldOnDay {
  int128 openNet = 0;          // net of the open-item lines
  std::vector<SoldQty> lines;  // catalogue lines as sold, summed when read
};
// Products are named by small ids, so a day's list stays a few bytes a line.
// Lines are only appended: a day's list sorted as it grows moved half of it
// for each product new that day.
struct DaySales {
  std::map<uint32_t, SoldOnDay> days;  // YYYYMMDD -> what the sales of that day sold
  TextIds skus;
};

}  // namespace qv
