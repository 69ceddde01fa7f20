/*
 * Works out the owner's figures from trial balances over month periods and from balance sheets at
 * month ends. Revenue is read from accounts numbered 41…, cost of goods from 51… and running costs
 * from 52…. Break-even spreads last month's running costs over the current month's days at the
 * gross margin. Month profit is the difference between two month-end balance sheets. Percent
 * parsing, the partners' split, totals owed and the largest account changes complete the set.
 */
#include "reports/owner_tools.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/base/calendar.h"
#include "engine/base/primitives.h"
#include "engine/books/books.h"

namespace qv {

namespace {

// 10000 basis points make 100%.
constexpr int64_t kWholeBp = 10000;

// `back` counts months before `month`: 1 gives the month before.
DayRange monthOf(std::string_view month, int64_t back = 0) {
  if (!isMonth(month)) throw EngineError("BAD_DATE", std::string(month));
  return monthRange(std::string(month) + "-01", back);
}

Period periodOf(const DayRange& range) { return {range.from, range.to}; }

// Net debit of the accounts whose number begins with `prefix`.
int64_t netDebit(const TrialBalance& tb, std::string_view prefix) {
  int64_t sum = 0;
  for (const TrialRow& r : tb.rows)
    if (r.account.number.starts_with(prefix)) sum = safeAdd(sum, r.debit - r.credit, "net");
  return sum;
}

int64_t positiveSum(const std::vector<PartyAmount>& parties) {
  int64_t sum = 0;
  // A negative balance, such as an advance, counts as 0, not against the total.
  for (const PartyAmount& p : parties) sum = safeAdd(sum, std::max<int64_t>(0, p.amount), "owed");
  return sum;
}

}  // namespace

int64_t grossMarginBp(const LedgerEngine& engine, Period period) {
  TrialBalance tb = computeTrialBalance(engine, period);
  int64_t revenue = -netDebit(tb, "41");
  int64_t cost = netDebit(tb, "51");
  // Revenue 10000 with cost 6000 gives 4000 × 10000 / 10000 = 4000 bp; zero or negative revenue
  // gives 0.
  return revenue > 0 ? mulDivRound(revenue - cost, kWholeBp, revenue) : 0;
}

int64_t monthMarginBp(const LedgerEngine& engine, std::string_view month) {
  DayRange range = monthOf(month);
  return grossMarginBp(engine, periodOf(range));
}

BreakEven breakEven(const LedgerEngine& engine, std::string_view today, int64_t sold) {
  if (!isDay(today)) throw EngineError("BAD_DATE", std::string(today));
  std::string_view month = today.substr(0, 7);
  DayRange previous = monthOf(month, 1), current = monthOf(month);
  BreakEven out;
  out.costs = netDebit(computeTrialBalance(engine, periodOf(previous)), "52");
  out.marginBp = grossMarginBp(engine, periodOf(previous));
  // Falls back only when last month's margin is exactly 0; a negative margin stays and leaves
  // `need` at 0.
  if (out.marginBp == 0) out.marginBp = grossMarginBp(engine, periodOf(current));
  // The month's day count comes from its last day's two digits, e.g. "30" gives 30.
  int64_t days = std::atoi(current.to.substr(8, 2).c_str());
  // Costs 300000 over 30 days at 2500 bp give 300000 × 10000 / (30 × 2500) = 40000 to sell today.
  if (out.marginBp > 0) out.need = mulDivRound(out.costs, kWholeBp, days * out.marginBp);
  out.sold = sold;
  out.left = std::max<int64_t>(0, out.need - sold);
  return out;
}

int64_t monthProfit(const LedgerEngine& engine, std::string_view month) {
  // The balance sheet's profit is running, so last month's end is subtracted to leave this month
  // alone.
  return balanceSheet(engine, monthOf(month).to).profit - balanceSheet(engine, monthOf(month, 1).to).profit;
}

int64_t percentBp(std::string_view text) {
  auto refuse = [&text]() -> int64_t { throw EngineError("BAD_PERCENT", std::string(text)); };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view part = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  // This needs one to three digits, then optionally a dot with one or two digits, so "12." and
  // ".5" are refused.
  bool digits = !whole.empty() && whole.size() <= 3 && std::all_of(whole.begin(), whole.end(), isDigit) &&
                (dot == std::string_view::npos || (!part.empty() && part.size() <= 2)) &&
                std::all_of(part.begin(), part.end(), isDigit);
  if (!digits) return refuse();
  int64_t bp = std::atoi(std::string(whole).c_str()) * 100;
  // A single decimal is tenths: "12.5" gives 1200 + 5 × 10 = 1250, while "12.05" gives 1205.
  if (!part.empty()) bp += std::atoi(std::string(part).c_str()) * (part.size() == 1 ? 10 : 1);
  // "0", "0.00" and anything above 100 (e.g. "100.01" or "999") are refused here.
  if (bp <= 0 || bp > kWholeBp) return refuse();
  return bp;
}

ProfitSplit profitSplit(const LedgerEngine& engine, std::string_view month, const std::vector<Partner>& partners) {
  ProfitSplit out;
  out.month = month;
  out.profit = monthProfit(engine, month);
  for (const Partner& p : partners) {
    // Each share is rounded on its own, so the shares can differ from the profit by the rounding.
    out.shares.push_back({p, mulDivRound(out.profit, p.bp, kWholeBp)});
    out.sumBp += p.bp;
  }
  out.whole = out.sumBp == kWholeBp;
  return out;
}

OwedTotals owedTotals(const LedgerEngine& engine) {
  return {positiveSum(receivables(engine.state())), positiveSum(payables(engine.state()))};
}

std::vector<AccountChange> biggestChanges(const LedgerEngine& engine, std::string_view month, size_t shown) {
  TrialBalance now = computeTrialBalance(engine, periodOf(monthOf(month)));
  TrialBalance before = computeTrialBalance(engine, periodOf(monthOf(month, 1)));
  std::map<std::string, int64_t, std::less<>> netBefore;
  // Keyed by account code; an account with no row last month starts from 0, and one with no row
  // this month is not listed.
  for (const TrialRow& r : before.rows) netBefore[r.account.code] = r.debit - r.credit;
  std::vector<AccountChange> out;
  for (const TrialRow& r : now.rows) {
    auto found = netBefore.find(r.account.code);
    AccountChange c{r.account, found == netBefore.end() ? 0 : found->second, r.debit - r.credit, 0};
    c.change = c.now - c.before;
    if (c.change != 0) out.push_back(std::move(c));
  }
  // Stable, so equal changes keep the trial balance's order by number.
  std::stable_sort(out.begin(), out.end(), [](const AccountChange& a, const AccountChange& b) {
    return std::llabs(a.change) > std::llabs(b.change);
  });
  // With `shown` 0 the list comes back empty.
  if (out.size() > shown) out.resize(shown);
  return out;
}

}  // namespace qv
