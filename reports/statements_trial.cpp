// The trial balance of a period and the balance sheet, from the day totals
// of log_index.h: the days before the period give the openings, the days
// within it the debits and credits. No event is read, so a balance sheet
// "from the first day" costs the number of days, not of events.
#include <algorithm>
#include <map>

#include "reports/book_events.h"
#include "reports/statements.h"

namespace qv {

namespace {

struct Sums {
  int128 opening = 0, debit = 0, credit = 0;
};

// One pass over the days up to `last`. Days before `first` add their net to the opening; days
// within the period add debits and credits separately.
std::map<std::string, Sums, std::less<>> accountSums(const LogIndex& index, uint32_t first, uint32_t last) {
  std::map<std::string, Sums, std::less<>> sums;
  for (auto day = index.days().begin(); day != index.days().end() && day->first <= last; ++day)
    for (const auto& [account, moved] : day->second.accounts) {
      Sums& s = sums[account];
      if (day->first < first) {
        // Sums stay in int128 and are checked only when copied into rows.
        s.opening += moved.debit - moved.credit;
      } else {
        s.debit += moved.debit;
        s.credit += moved.credit;
      }
    }
  return sums;
}

}  // namespace

TrialBalance computeTrialBalance(const LedgerEngine& engine, Period period) {
  auto [first, last] = periodDays(period);
  auto sums = accountSums(engine.logIndex(), first, last);
  std::vector<std::string> codes;
  for (const auto& [account, s] : sums)
    if (s.opening != 0 || s.debit != 0 || s.credit != 0) codes.push_back(account);
  sortByNumber(codes);

  TrialBalance tb;
  int128 opening = 0, debit = 0, credit = 0;
  for (const auto& code : codes) {
    // The lookup cannot fail, because the codes were taken from `sums` itself.
    const Sums& s = sums.find(code)->second;
    TrialRow& row = tb.rows.emplace_back();
    row.account = accountInfo(code);
    row.opening = safeSum(s.opening, "opening of " + code);
    row.debit = safeSum(s.debit, "debit of " + code);
    row.credit = safeSum(s.credit, "credit of " + code);
    // Closing is opening + debit - credit, computed in int128 before the range check.
    row.closing = safeSum(s.opening + s.debit - s.credit, "closing of " + code);
    if (!row.account.known) tb.unknown.push_back(code);
    opening += s.opening;
    debit += s.debit;
    credit += s.credit;
  }
  int128 closing = opening + debit - credit;
  tb.totals = {safeSum(opening, "total opening"), safeSum(debit, "total debit"), safeSum(credit, "total credit"),
               safeSum(closing, "total closing")};
  // Balanced needs equal debits and credits, plus openings that net to zero. The closing total
  // then follows as zero.
  tb.balanced = debit == credit && opening == 0 && closing == 0;
  return tb;
}

BalanceSheet balanceSheet(const LedgerEngine& engine, std::string_view asOf) {
  // Starting at "0000-01-01" puts every day up to asOf inside the period, so openings are zero and
  // closings are simply debit minus credit.
  TrialBalance tb = computeTrialBalance(engine, {"0000-01-01", asOf});
  BalanceSheet sheet;
  sheet.asOf = std::string(asOf);
  int128 profit = 0, unknown = 0, assets = 0, liabilities = 0, equity = 0;
  for (auto& row : tb.rows) {
    std::string_view kind = row.account.kind;
    if (kind == "asset") {
      assets += row.closing;
      sheet.assets.push_back({row, row.closing});
    } else if (kind == "liability") {
      // Liabilities and equity normally close as credits, which are negative here, so they are
      // negated to show as positive amounts.
      liabilities -= row.closing;
      sheet.liabilities.push_back({row, -row.closing});
    } else if (kind == "equity") {
      equity -= row.closing;
      sheet.equity.push_back({row, -row.closing});
    } else if (kind == "revenue" || kind == "expense") {
      // Profit is credits minus debits over revenue and expense: a revenue closing of -500 and an
      // expense closing of 300 give a profit of 200.
      profit -= row.closing;
    } else {
      unknown += row.closing;
    }
  }
  sheet.profit = safeSum(profit, "profit");
  sheet.unknown = safeSum(unknown, "unknown");
  sheet.totalAssets = safeSum(assets, "totalAssets");
  sheet.totalLiabilities = safeSum(liabilities, "totalLiabilities");
  // Equity's total includes the open profit, so profit is counted once on that side.
  sheet.totalEquity = safeSum(equity + profit, "totalEquity");
  // Any closing of an unknown kind makes the sheet unbalanced, even when the sides match.
  sheet.balanced = unknown == 0 && assets == liabilities + equity + profit;
  return sheet;
}

}  // namespace qv
