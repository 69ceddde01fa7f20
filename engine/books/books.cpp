// The books' queries over the derived state. Balances come straight from the
// state; ranges of days merge the per-day totals of the books index, so a
// year costs its days, not its events. Sums are taken in 128 bits and only
// what a query hands out is checked against the safe-integer range.
#include "engine/books/books.h"

#include <algorithm>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"

namespace qv {

namespace {

// Refused with the same words as any other amount out of range; the guard
// keeps a total beyond 64 bits from being cut before it is checked.
int64_t safeTotal(int128 total, std::string_view label) {
  bool fits = total >= -MAX_SAFE_INTEGER && total <= MAX_SAFE_INTEGER;
  return requireInteger(fits ? int64_t(total) : INT64_MAX, label);
}

// The value under `key`, or 0 for a key never used.
template <typename Map>
typename Map::mapped_type valueAt(const Map& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

// The day range as index keys; both ends must be day texts.
std::pair<uint32_t, uint32_t> dayRange(std::string_view from, std::string_view to) {
  if (!isDay(from) || !isDay(to)) throw EngineError("BAD_DATE");
  return {dayNumber(from), dayNumber(to)};
}

BooksIndex::Sums movementSums(const State& state, std::string_view from, std::string_view to) {
  auto [first, last] = dayRange(from, to);
  BooksIndex::Sums total;
  const auto& days = state.books.days;
  for (auto day = days.lower_bound(first); day != days.end() && day->first <= last; ++day)
    for (const auto& [account, sum] : day->second) addTo(total, account, sum);
  return total;
}

std::vector<PartyAmount> owed(const std::map<std::string, int64_t, std::less<>>& balances) {
  std::vector<PartyAmount> list;
  for (const auto& [id, amount] : balances)
    if (amount != 0) list.push_back({id, amount});
  std::sort(list.begin(), list.end(), [](const PartyAmount& a, const PartyAmount& b) {
    return a.amount != b.amount ? a.amount > b.amount : compareUtf16(a.id, b.id) < 0;
  });
  return list;
}

}  // namespace

int64_t balance(const State& state, std::string_view account) { return valueAt(state.balances, account); }

int64_t customerBalance(const State& state, std::string_view id) { return valueAt(state.customers, id); }

int64_t supplierBalance(const State& state, std::string_view id) { return valueAt(state.suppliers, id); }

int64_t partyBalance(const State& state, std::string_view account, std::string_view party) {
  auto parties = state.books.parties.find(account);
  if (parties == state.books.parties.end()) return 0;
  return safeTotal(valueAt(parties->second, party), "partyBalance");
}

std::vector<TrialBalanceRow> trialBalance(const State& state) {
  std::vector<TrialBalanceRow> rows;
  for (const auto& [account, amount] : state.balances)
    if (amount != 0) rows.push_back({account, std::max<int64_t>(amount, 0), std::max<int64_t>(-amount, 0)});
  // The map sorts by UTF-8 bytes; the page's text order is by UTF-16 units.
  std::sort(rows.begin(), rows.end(),
            [](const TrialBalanceRow& a, const TrialBalanceRow& b) { return compareUtf16(a.account, b.account) < 0; });
  return rows;
}

Amounts movement(const State& state, std::string_view from, std::string_view to) {
  Amounts out;
  for (const auto& [account, sum] : movementSums(state, from, to))
    out.emplace(account, safeTotal(sum, "movement of " + account));
  return out;
}

ProfitAndLoss profitAndLoss(const State& state, std::string_view from, std::string_view to) {
  BooksIndex::Sums m = movementSums(state, from, to);
  int128 grossSales = -valueAt(m, "SALES"), discounts = valueAt(m, "SALES_DISCOUNTS");
  int128 sales = grossSales - discounts, returns = valueAt(m, "SALES_RETURNS"), cogs = valueAt(m, "COGS");
  int128 grossProfit = sales - returns - cogs;
  int128 shrinkage = valueAt(m, "SHRINKAGE"), cashOverShort = valueAt(m, "CASH_OVER_SHORT");

  ProfitAndLoss p;
  constexpr std::string_view kExpense = "EXP:";
  int128 totalExpenses = 0;
  for (auto it = m.lower_bound(kExpense); it != m.end() && it->first.starts_with(kExpense); ++it) {
    if (it->second == 0) continue;
    std::string category = it->first.substr(kExpense.size());
    p.expenses.emplace(category, safeTotal(it->second, "expense " + category));
    totalExpenses += it->second;
  }
  int128 netProfit = grossProfit - shrinkage - cashOverShort - totalExpenses;

  p.grossSales = safeTotal(grossSales, "grossSales");
  p.discounts = safeTotal(discounts, "discounts");
  p.sales = safeTotal(sales, "sales");
  p.returns = safeTotal(returns, "returns");
  p.cogs = safeTotal(cogs, "cogs");
  p.grossProfit = safeTotal(grossProfit, "grossProfit");
  p.shrinkage = safeTotal(shrinkage, "shrinkage");
  p.cashOverShort = safeTotal(cashOverShort, "cashOverShort");
  p.totalExpenses = safeTotal(totalExpenses, "totalExpenses");
  p.netProfit = safeTotal(netProfit, "netProfit");
  return p;
}

VatReport vatReport(const State& state, std::string_view from, std::string_view to) {
  BooksIndex::Sums m = movementSums(state, from, to);
  int128 output = -valueAt(m, "VAT_OUT"), input = valueAt(m, "VAT_IN");
  return {safeTotal(output, "output"), safeTotal(input, "input"), safeTotal(output - input, "due")};
}

std::vector<PartyAmount> receivables(const State& state) { return owed(state.customers); }

std::vector<PartyAmount> payables(const State& state) { return owed(state.suppliers); }

}  // namespace qv
