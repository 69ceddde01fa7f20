// The owner's tools over a month of the books: today's break-even target,
// the month's margin and profit, the partners' split, zakat on trade goods,
// the accounts that moved most from last month, what the shop is owed and
// owes, and the books certificate's print. Every figure is worked out here
// so the page only shows it. A month is "YYYY-MM" ("BAD_DATE" otherwise).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/books/accounts.h"
#include "engine/log/ledger.h"
#include "reports/statements.h"

namespace qv {

// Revenue less cost of goods over revenue, in basis points; 0 without revenue.
int64_t grossMarginBp(const LedgerEngine& engine, Period period);
int64_t monthMarginBp(const LedgerEngine& engine, std::string_view month);

struct BreakEven {
  int64_t costs = 0;     // last month's running costs
  int64_t marginBp = 0;  // last month's, or this month's when last month had none
  int64_t need = 0;      // today's sales that cover a day's share of the costs; 0 without a margin
  int64_t sold = 0;      // today's sales so far
  int64_t left = 0;      // need less sold, never below 0
};

BreakEven breakEven(const LedgerEngine& engine, std::string_view today, int64_t sold);

// The balance sheet's profit at the month's end less that at last month's.
int64_t monthProfit(const LedgerEngine& engine, std::string_view month);

// A percent typed with at most two decimals ("12.5"), above 0 up to 100, in
// basis points; "BAD_PERCENT" otherwise. No binary fractions on the way.
int64_t percentBp(std::string_view text);

struct Partner {
  std::string name;
  int64_t bp = 0;
};

struct PartnerShare {
  Partner partner;
  int64_t share = 0;
};

struct ProfitSplit {
  std::string month;
  int64_t profit = 0;
  std::vector<PartnerShare> shares;
  int64_t sumBp = 0;
  bool whole = false;  // the percents make exactly 100
};

ProfitSplit profitSplit(const LedgerEngine& engine, std::string_view month, const std::vector<Partner>& partners);

struct Zakat {
  int64_t base = 0, nisab = 0;
  std::optional<int64_t> due;  // none below the nisab
  std::string completes;       // the day the lunar year from `start` completes
  bool complete = false;       // on or before today
};

// `gramPrice`: one gram of 24-carat gold, in minor units.
Zakat zakatOnTradeGoods(const LedgerEngine& engine, std::string_view today, std::string_view start, int64_t gramPrice);

struct AccountChange {
  AccountInfo account;
  int64_t before = 0, now = 0, change = 0;  // net debit last month, this month
};

// Largest absolute change first, only accounts that changed, at most `shown`.
std::vector<AccountChange> biggestChanges(const LedgerEngine& engine, std::string_view month, size_t shown = 12);

struct OwedTotals {
  int64_t toUs = 0;   // customers' positive balances
  int64_t weOwe = 0;  // suppliers' positive balances
};

OwedTotals owedTotals(const LedgerEngine& engine);

struct MonthCertificate {
  std::string shop, month;
  int64_t upToEnd = 0, inMonth = 0;  // operations dated up to the month's end, within it
  std::string seal;                  // the last of those up to the end; empty when none
  int64_t assets = 0, profit = 0;    // the balance sheet at the month's end
  std::string print;                 // anyone can issue it again and match it
  std::string code;                  // the QR code's text
};

MonthCertificate monthCertificate(const LedgerEngine& engine, std::string_view month, std::string_view shop);

}  // namespace qv
