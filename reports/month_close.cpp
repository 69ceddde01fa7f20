#include "reports/month_close.h"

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
  bool counted = state.catalogueOrder.empty();
  forEachEventHead(engine, [&](int64_t, const EventHead& head) {
    if (head.date < days.from || head.date > days.to) return;
    out.operations += 1;
    counted = counted || head.type == "stockCount";
  });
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
  for (const auto& item : out.items) out.ready = out.ready && item.ok;
  return out;
}

BooksCertificate booksCertificate(const LedgerEngine& engine, std::string_view from, std::string_view to) {
  if (!isDay(from) || !isDay(to)) throw EngineError("BAD_DATE", std::string(isDay(from) ? to : from));
  BooksCertificate out;
  out.from = from;
  out.to = to;
  forEachEventHead(engine, [&](int64_t seq, const EventHead& head) {
    if (head.date <= to) out.seal = head.hash;
    if (head.date < from || head.date > to) return;
    out.operations += 1;
    if (out.firstSeq == 0) out.firstSeq = seq;
    out.lastSeq = seq;
  });
  out.chainOk = engine.audit().empty();
  BalanceSheet sheet = balanceSheet(engine, to);
  out.balanced = computeTrialBalance(engine, {from, to}).balanced && sheet.balanced;
  out.assets = sheet.totalAssets;
  out.equity = sheet.totalEquity;
  return out;
}

}  // namespace qv
