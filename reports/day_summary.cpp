/*
 * Builds the home screen's summary of one day from the engine's state. It reports sales net of
 * returns for that day and for the same weekday a week earlier, and profit less an estimated cost
 * of the open items sold. It also gives the drawer's balance and its over or short, the best
 * sellers, low stock at `loc`, the customers' late debts and how many texts the self-check
 * returned. The date is checked first, so a bad day throws before any figure is read.
 */
#include "reports/day_summary.h"

#include <algorithm>

#include "engine/base/calendar.h"
#include "engine/base/primitives.h"
#include "reports/debt_aging.h"

namespace qv {

namespace {

// How many best-selling products and late debts the summary keeps.
constexpr size_t kListed = 3;

// The same weekday a week earlier, across months and years.
std::string weekBefore(std::string_view day) {
  if (!isDay(day)) throw EngineError("BAD_DATE", std::string(day));
  return addDays(day, -7);
}

// Customers owing anything charged more than 30 days before the day.
std::vector<PartyAmount> lateDebts(const LedgerEngine& engine, std::string_view day) {
  std::vector<PartyAmount> late;
  for (const AgingRow& row : debtAging(engine, PartySide::Customer, day)) {
    // Everything beyond the 0–30 bucket counts as late: 200 in 31–60 and 50 in 90+ gives 250; a
    // party whose debts are all recent is left out.
    int64_t old = safeAdd(safeAdd(row.d31_60, row.d61_90, "late"), row.d90plus, "late");
    if (old > 0) late.push_back({row.id, old});
  }
  // Stable, so equal late amounts keep the order debtAging returned them in (text order of id).
  std::stable_sort(late.begin(), late.end(),
                   [](const PartyAmount& a, const PartyAmount& b) { return a.amount > b.amount; });
  if (late.size() > kListed) late.resize(kListed);
  return late;
}

}  // namespace

DaySummary daySummary(const LedgerEngine& engine, std::string_view day, std::string_view loc, std::string_view drawer,
                      int64_t openCostRateBp) {
  std::string lastWeek = weekBefore(day);
  requireNonNegative(openCostRateBp, "openCostRateBp");
  const State& state = engine.state();
  ProfitAndLoss today = profitAndLoss(state, day, day), before = profitAndLoss(state, lastWeek, lastWeek);
  SoldThatDay sold = soldOn(state.daySales, day);

  DaySummary summary;
  summary.date = std::string(day);
  summary.sales = safeAdd(today.sales, -today.returns, "sales");
  summary.lastWeekSales = safeAdd(before.sales, -before.returns, "lastWeekSales");
  // The open items' estimated cost is their net times the rate, over BP_SCALE and rounded; with
  // `openNet` 0 the profit is the books' net profit unchanged.
  summary.profit = safeAdd(today.netProfit, -mulDivRound(sold.openNet, openCostRateBp, BP_SCALE), "profit");
  summary.estimated = sold.openNet > 0;
  summary.openSales = sold.openNet;
  summary.drawer = balance(state, drawer);
  // The sign is flipped so that over shows as + and short as -.
  summary.drawerDiff = -today.cashOverShort;
  // The min keeps resize from growing a list shorter than three.
  sold.skus.resize(std::min(sold.skus.size(), kListed));
  summary.top = std::move(sold.skus);
  summary.low = lowStock(state, loc);
  summary.late = lateDebts(engine, day);
  summary.problems = engine.audit().size();
  return summary;
}

}  // namespace qv
