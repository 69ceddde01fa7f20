/*
 * Builds the checklist shown before a month is locked, and the books certificate over any range of
 * days. Both read the log index's events grouped by day number. The checklist counts the month's
 * events and looks for a stock count, then adds the audit, trial balance, shift, depreciation and
 * payroll checks. The certificate finds the seal among all days up to `to`, counts and spans seqs
 * only from `from`, and adds the audit and balance results.
 */
#include "reports/month_close.h"

#include <algorithm>
#include <optional>

#include "engine/base/calendar.h"
#include "engine/base/primitives.h"
#include "engine/money/money.h"
#include "engine/money/period_duties.h"
#include "reports/day_steps.h"
#include "reports/statements.h"

namespace qv {

MonthChecklist monthCloseChecks(const LedgerEngine& engine, std::string_view month, std::string_view cash) {
  if (!isMonth(month)) throw EngineError("BAD_DATE", std::string(month));
  DayRange days = monthRange(std::string(month) + "-01", 0);
  const State& state = engine.state();
  MonthChecklist out;
  // A shop with nothing in its catalogue has nothing to count, so the count item passes.
  bool counted = state.catalogueOrder.empty();
  const auto& byDay = engine.logIndex().everyEvent();
  for (auto it = byDay.lower_bound(dayNumber(days.from)), end = byDay.upper_bound(dayNumber(days.to)); it != end;
       ++it) {
    out.operations += it->second.size();
    // Once a count is found, the || stops the remaining event heads from being parsed.
    for (uint32_t position : it->second)
      counted = counted || eventHead(engine.eventText(position)).type == "stockCount";
  }
  std::string m(month);
  out.items = {
      {"الدفاتر متطابقة مع إعادة البناء", "Books match a full rebuild", engine.audit().empty()},
      {"ميزان المراجعة متزن", "Trial balance balances", computeTrialBalance(engine, {days.from, days.to}).balanced},
      {"الوردية مقفولة", "The shift is closed", drawerState(state, cash) != "open"},
      {"اتعمل جرد في الشهر", "A stock count was done this month", counted},
      {"إهلاك الأصول اتسجّل", "Depreciation is posted", !depreciationMissing(state, m)},
      {"المرتبات اتعملت (لو فيه موظفين)", "Payroll is done (if there is staff)", !payrollMissing(state, m)},
  };
  out.ready = true;
  // Any single failed item leaves the month not ready.
  for (const auto& item : out.items) out.ready = out.ready && item.ok;
  return out;
}

BooksCertificate booksCertificate(const LedgerEngine& engine, std::string_view from, std::string_view to) {
  if (!isDay(from) || !isDay(to)) throw EngineError("BAD_DATE", std::string(isDay(from) ? to : from));
  BooksCertificate out;
  out.from = from;
  out.to = to;
  // The seal is the last event in log order dated up to `to`; events may be
  // dated out of order, so every day up to it is looked at.
  std::optional<uint32_t> sealAt;
  const auto& byDay = engine.logIndex().everyEvent();
  for (auto it = byDay.begin(), end = byDay.upper_bound(dayNumber(to)); it != end; ++it) {
    const std::vector<uint32_t>& positions = it->second;
    // The day's vector's last entry is taken as its latest log position; the max across days gives
    // the latest position dated up to `to`.
    sealAt = std::max(sealAt.value_or(0), positions.back());
    // Days before `from` still count toward the seal but not toward operations or the seq span.
    if (it->first < dayNumber(from)) continue;
    out.operations += positions.size();
    // Positions are 0-based and seqs 1-based, so position 0 is seq 1.
    int64_t first = positions.front() + 1, last = positions.back() + 1;
    // A `firstSeq` of 0 means no day in range has been seen yet.
    if (out.firstSeq == 0 || first < out.firstSeq) out.firstSeq = first;
    out.lastSeq = std::max(out.lastSeq, last);
  }
  // With no event dated up to `to`, the seal stays empty.
  if (sealAt) out.seal = eventHead(engine.eventText(*sealAt)).hash;
  out.chainOk = engine.audit().empty();
  BalanceSheet sheet = balanceSheet(engine, to);
  // Both the range's trial balance and the balance sheet at `to` must balance.
  out.balanced = computeTrialBalance(engine, {from, to}).balanced && sheet.balanced;
  out.assets = sheet.totalAssets;
  out.equity = sheet.totalEquity;
  return out;
}

}  // namespace qv
