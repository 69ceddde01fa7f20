/*
 * Projects a month from the last 30 days, today included, with price, discount, volume and extra
 * cost changes applied. Sales scale by both price factors and volume, and cost of goods by volume
 * only. Expenses carry over, with the extra cost, shrinkage and cash over/short added. Products
 * are kept in int128 and rounded half up through roundDiv, and the result also gives the sales
 * needed to keep the old profit at the new margin.
 */
#include "engine/books/books.h"
#include "reports/book_events.h"
#include "reports/day_steps.h"
#include "reports/review/books_advice.h"

namespace qv {

namespace {

// The nearest integer to a / b, halves up; b > 0.
int64_t roundDiv(int128 a, int128 b, std::string_view label) {
  int128 q = a / b, r = a % b;
  // Moves the quotient to the floor so that rounding works on negatives too. Example: -7/2 gives
  // q=-3, r=-1, then q=-4, r=1; since 2r >= 2 the result is -3.
  if (r < 0) q -= 1, r += b;
  return safeSum(2 * r >= b ? q + 1 : q, label);
}

void requirePercent(int64_t pct, std::string_view label) {
  requireInteger(pct, label);
  // Limits between -100 and 1000 keep each factor (100 ± pct) between 0 and 1100, so no projected
  // quantity turns negative.
  if (pct < -100 || pct > 1000) throw EngineError("BAD_PERCENT", std::string(label));
}

}  // namespace

TwinResult financialTwin(const LedgerEngine& engine, std::string_view today, const TwinInput& in) {
  requirePercent(in.discountPct, "discountPct");
  requirePercent(in.priceUpPct, "priceUpPct");
  requirePercent(in.volumeChangePct, "volumeChangePct");
  requireNonNegative(in.extraMonthlyCost, "extraMonthlyCost");
  ProfitAndLoss p = profitAndLoss(engine.state(), addDays(today, -29), today);
  TwinResult out;
  out.beforeSales = p.sales - p.returns;
  out.beforeProfit = p.netProfit;
  int128 price = int128(100 + in.priceUpPct) * (100 - in.discountPct), volume = 100 + in.volumeChangePct;
  // Three percent factors give a divisor of 100³. Example: price +10, discount 5, volume +20 gives
  // 110·95·120 = 1254000, so sales become ×1.254.
  out.afterSales = roundDiv(out.beforeSales * price * volume, 1000000, "sales");
  // Cost follows volume only, since a price change does not change what the goods cost.
  out.afterCogs = roundDiv(int128(p.cogs) * volume, 100, "cogs");
  out.afterExpenses = safeAdd(safeAdd(p.totalExpenses, in.extraMonthlyCost, "expenses"),
                              safeAdd(p.shrinkage, p.cashOverShort, "expenses"), "expenses");
  out.afterProfit = safeSum(int128(out.afterSales) - out.afterCogs - out.afterExpenses, "profit");
  out.change = out.afterProfit - out.beforeProfit;
  int128 gross = int128(out.afterSales) - out.afterCogs;
  // Sales that earn the old profit plus the expenses at the new margin.
  if (out.afterSales > 0 && gross > 0)
    out.salesToKeepProfit = roundDiv((int128(out.beforeProfit) + out.afterExpenses) * out.afterSales, gross, "sales");
  return out;
}

}  // namespace qv
