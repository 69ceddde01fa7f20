/*
 * Measures this month's profit so far against a goal. It takes month-to-date sales and profit from
 * profitAndLoss, then counts the days left with today included. From these it works out the profit
 * still needed, the margin, the daily sales that margin needs and whether profit is on pace with
 * the share of the month gone.
 */
#include "engine/base/calendar.h"
#include "engine/books/books.h"
#include "reports/day_steps.h"
#include "reports/review/books_advice.h"

namespace qv {

GoalProgress monthGoal(const LedgerEngine& engine, std::string_view today, int64_t goal) {
  requireNonNegative(goal, "goal");
  DayRange month = monthRange(today, 0);
  ProfitAndLoss p = profitAndLoss(engine.state(), month.from, today);
  GoalProgress out;
  out.month = month.from.substr(0, 7);
  out.sales = p.sales - p.returns;
  out.profit = p.netProfit;
  int64_t daysInMonth = daysBetween(month.from, month.to) + 1, dayOfMonth = daysBetween(month.from, today) + 1;
  // Today counts as a day left: in a 30-day month, day 10 leaves 21.
  out.daysLeft = daysInMonth - dayOfMonth + 1;
  out.needProfit = std::max<int64_t>(0, goal - out.profit);
  out.margin = out.sales ? mulDivRound(out.profit, BP_SCALE, out.sales) : 0;
  if (out.profit > 0 && out.sales > 0) {
    // needProfit / margin / daysLeft, rounded up, without leaving integers.
    int128 num = int128(out.needProfit) * out.sales, den = int128(out.profit) * out.daysLeft;
    // The numerator is never negative and the denominator is positive here, so adding den - 1
    // before dividing rounds up.
    out.salesPerDay = int64_t((num + den - 1) / den);
  }
  // Cross-multiplied pace test. Example: a goal of 30000 in a 30-day month needs profit ≥ 10000 by
  // day 10.
  out.onTrack = int128(out.profit) * daysInMonth >= int128(goal) * dayOfMonth;
  return out;
}

}  // namespace qv
