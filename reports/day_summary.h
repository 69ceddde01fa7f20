// The owner's daily summary: one call that the home screen draws after every
// change. Every figure comes from an index kept as events are applied (the
// books per day, what each day sold, the party movements) and the self-check
// runs on what was sealed since it last ran, so the summary costs the day
// asked for, not the log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/books/books.h"
#include "engine/catalogue/stock.h"
#include "engine/log/ledger.h"
#include "engine/sales/day_sales.h"

namespace qv {

struct DaySummary {
  std::string date;
  int64_t sales = 0, lastWeekSales = 0;  // net of returns
  int64_t profit = 0;                    // less the open items' estimated cost
  bool estimated = false;                // open items were sold
  int64_t openSales = 0;
  int64_t drawer = 0, drawerDiff = 0;  // the drawer's balance; over (+) or short (-)
  std::vector<SkuSold> top;            // three most sold products
  std::vector<LowStockLine> low;
  std::vector<PartyAmount> late;  // three largest debts older than 30 days
  size_t problems = 0;            // texts of the self-check
};

// `openCostRateBp`: the open items' cost as a share of their net, in basis
// points. "BAD_DATE" unless `day` is a day text.
DaySummary daySummary(const LedgerEngine& engine, std::string_view day, std::string_view loc, std::string_view drawer,
                      int64_t openCostRateBp);

}  // namespace qv
