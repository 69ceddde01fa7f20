// The queries of the books: balances of accounts and parties, the trial
// balance, movements over a range of days, the quick profit and loss and the
// VAT report, and who owes and is owed.
//
// Every query is a free function of the state that returns plain values
// (copies, never references into the state). Range queries read the running
// totals of books_index.h, so their cost follows the number of days in the
// range and the accounts touched on them, never the length of the log.
// Ranges are day texts, both ends included; anything else is "BAD_DATE".
// A total outside the safe-integer range is refused with "NOT_INTEGER"
// rather than handed out rounded or wrapped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/state.h"

namespace qv {

using Amounts = std::map<std::string, int64_t, std::less<>>;

// Net debit minus credit; 0 for an unused account.
int64_t balance(const State& state, std::string_view account);
// What a customer owes (net debit on "AR"), what the shop owes a supplier
// (net credit on "AP"); 0 when unknown.
int64_t customerBalance(const State& state, std::string_view id);
int64_t supplierBalance(const State& state, std::string_view id);
// Debit minus credit over every line of the log on `account` with `party`.
int64_t partyBalance(const State& state, std::string_view account, std::string_view party);

struct TrialBalanceRow {
  std::string account;
  int64_t debit = 0;   // the balance when positive
  int64_t credit = 0;  // minus the balance when negative
};
// Accounts whose balance is not 0, in text order of their code.
std::vector<TrialBalanceRow> trialBalance(const State& state);

// Per account touched by a line dated from..to, debit minus credit.
Amounts movement(const State& state, std::string_view from, std::string_view to);

struct ProfitAndLoss {
  int64_t grossSales = 0, discounts = 0, sales = 0, returns = 0, cogs = 0, grossProfit = 0;
  int64_t shrinkage = 0, cashOverShort = 0;
  Amounts expenses;  // category -> movement, for "EXP:" accounts that moved
  int64_t totalExpenses = 0, netProfit = 0;
};
ProfitAndLoss profitAndLoss(const State& state, std::string_view from, std::string_view to);

struct VatReport {
  int64_t output = 0, input = 0, due = 0;
};
VatReport vatReport(const State& state, std::string_view from, std::string_view to);

struct PartyAmount {
  std::string id;
  int64_t amount = 0;
};
// Parties whose balance is not 0, largest amount first; equal amounts in
// text order of id, so the list is the same on every device.
std::vector<PartyAmount> receivables(const State& state);
std::vector<PartyAmount> payables(const State& state);

}  // namespace qv
