/*
 * Suggests a drawer float for tomorrow from the cash that sales brought into the drawer on the
 * same weekday in up to eight earlier weeks. For each such day it sums the sale debits on the cash
 * account. It then averages over the days that fall on or after the log's first event. The float
 * is a tenth of that average, rounded to 1000, and never below kMinimumFloat.
 */
#include <algorithm>

#include "engine/base/primitives.h"
#include "reports/day_steps.h"
#include "reports/review/books_advice.h"

namespace qv {

namespace {

constexpr int64_t kMinimumFloat = 20000;

// Debits on the drawer by the sales of one day.
int64_t cashTaken(const LedgerEngine& engine, std::string_view day, std::string_view cash) {
  int64_t taken = 0;
  for (const auto& event : eventsBetween(engine, day, day, {cash, "sale"})) {
    if (event.text("type") != "sale") continue;
    for (const auto& line : event.doc["lines"].GetArray())
      if (jsonText(line["account"]) == cash) taken = safeAdd(taken, line["debit"].GetInt64(), "cash");
  }
  return taken;
}

}  // namespace

DrawerForecast drawerForecast(const LedgerEngine& engine, std::string_view today, std::string_view cash) {
  DrawerForecast out;
  out.tomorrow = addDays(today, 1);
  // Days before the shop's first event would count as empty days.
  std::string_view firstDay = engine.size() ? eventHead(engine.eventText(0)).date : std::string_view("9999-12-31");
  int64_t days = 0, total = 0;
  for (int64_t k = 1; k <= 8; ++k) {
    // k = 1..8 steps back whole weeks from tomorrow, so every day looked at is tomorrow's weekday.
    std::string day = addDays(out.tomorrow, -7 * k);
    if (day < firstDay) continue;
    int64_t taken = cashTaken(engine, day, cash);
    days += 1;
    total = safeAdd(total, taken, "cash");
    // basedOnDays counts only days with takings, while the average divides by every day looked at,
    // empty ones included.
    out.basedOnDays += taken > 0;
  }
  out.expectedCashSales = days ? mulDivRound(total, 1, days) : 0;
  // The average is divided by 10000, rounded, and then multiplied by 1000. Example: an average of
  // 456789 gives 46, then 46000. An average of 123456 gives 12000, which is lifted to the minimum
  // of 20000.
  out.suggestedFloat = std::max(kMinimumFloat, mulDivRound(out.expectedCashSales, 1, 10000) * 1000);
  return out;
}

}  // namespace qv
