/*
 * Builds one day's summary for a location and a drawer from the engine's state: sales net of
 * returns beside the same weekday a week earlier, profit less an estimated cost of open-priced
 * sales, the drawer's balance and cash difference, up to three sold SKUs, low stock, up to three
 * late customer debts and the count of audit findings. The earlier day is found by turning the day
 * into a day count, subtracting seven and turning it back with a civil-calendar conversion, so
 * month and year ends need no special case. A bad day text or a negative rate raises before any
 * figure is read.
 */
#include "engine/day_summary.h"

#include <algorithm>
#include <cstdio>

#include "engine/calendar.h"
#include "engine/debt_aging.h"
#include "engine/primitives.h"

namespace qv {

namespace {

constexpr size_t kListed = 3;

// The day text `days` days after 1970-01-01 (days from civil, by eras of
// 400 years).
std::string dayTextOf(int64_t days) {
  // Worked through for days 0: days becomes 719468, era 4, dayOfEra 135080, yearOfEra 369,
  // dayOfYear 306, mp 10, so d is 1, m is 1 and y is 369 + 1600 + 1, the epoch day of the comment
  // above.
  days += 719468;
  // Subtracting 146096 before dividing makes the division round down for negative counts, so days
  // before the start of an era still land in the right era.
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t mp = (5 * dayOfYear + 2) / 153;
  int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yearOfEra + era * 400 + (m <= 2);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(y), int(m), int(d));
  return text;
}

// The same weekday a week earlier, across months and years.
std::string weekBefore(std::string_view day) {
  if (!isDay(day)) throw EngineError("BAD_DATE", std::string(day));
  return dayTextOf(dayCount(day) - 7);
}

// Customers owing anything charged more than 30 days before the day.
std::vector<PartyAmount> lateDebts(const LedgerEngine& engine, std::string_view day) {
  std::vector<PartyAmount> late;
  for (const AgingRow& row : debtAging(engine, PartySide::Customer, day)) {
    // Everything in the buckets past 30 days counts as late; safeAdd raises instead of wrapping if
    // the sum would overflow.
    int64_t old = safeAdd(safeAdd(row.d31_60, row.d61_90, "late"), row.d90plus, "late");
    if (old > 0) late.push_back({row.id, old});
  }
  // The stable sort puts the largest amounts first and keeps debtAging's order among equal
  // amounts, so the cut to kListed is repeatable.
  std::stable_sort(late.begin(), late.end(),
                   [](const PartyAmount& a, const PartyAmount& b) { return a.amount > b.amount; });
  if (late.size() > kListed) late.resize(kListed);
  return late;
}

}  // namespace

DaySummary daySummary(const LedgerEngine& engine, std::string_view day, std::string_view loc, std::string_view drawer,
                      int64_t openCostRateBp) {
  // Checked first, so a bad day raises before any profit or sales figure is computed.
  std::string lastWeek = weekBefore(day);
  requireNonNegative(openCostRateBp, "openCostRateBp");
  const State& state = engine.state();
  ProfitAndLoss today = profitAndLoss(state, day, day), before = profitAndLoss(state, lastWeek, lastWeek);
  SoldThatDay sold = soldOn(state.daySales, day);

  DaySummary summary;
  summary.date = std::string(day);
  summary.sales = safeAdd(today.sales, -today.returns, "sales");
  summary.lastWeekSales = safeAdd(before.sales, -before.returns, "lastWeekSales");
  // The cost of open-priced sales is estimated as their net times openCostRateBp over BP_SCALE,
  // rounded, and taken off the day's net profit; `estimated` marks that this happened.
  summary.profit = safeAdd(today.netProfit, -mulDivRound(sold.openNet, openCostRateBp, BP_SCALE), "profit");
  summary.estimated = sold.openNet > 0;
  summary.openSales = sold.openNet;
  summary.drawer = balance(state, drawer);
  // The sign is flipped from cashOverShort.
  summary.drawerDiff = -today.cashOverShort;
  // Only the first kListed entries of the day's sold SKUs are kept, in the order soldOn gave them.
  sold.skus.resize(std::min(sold.skus.size(), kListed));
  summary.top = std::move(sold.skus);
  summary.low = lowStock(state, loc);
  summary.late = lateDebts(engine, day);
  summary.problems = engine.audit().size();
  return summary;
}

}  // namespace qv
