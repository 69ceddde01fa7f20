// Cost centres: a command may name the part of the shop it belongs to (a
// branch, a kitchen, a van); the centre's income is what its events did to
// the revenue accounts and its costs what they did to the cost accounts.
// Totals are kept per day and centre as events are applied, so a report over
// any range of days reads those days, never the log.
#include <algorithm>

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/log/meta.h"
#include "engine/money/money.h"
#include "engine/state/books_index.h"

namespace qv {

namespace {

bool isRevenue(std::string_view account) {
  return account == "SALES" || account == "SALES_DISCOUNTS" || account == "SALES_RETURNS" || account == "ASSET_GAIN";
}

bool isCost(std::string_view account) {
  return account.starts_with("EXP:") || account == "COGS" || account == "SHRINKAGE" || account == "CASH_OVER_SHORT";
}

bool soundCentre(const State&, const Json& v) {
  return v.IsString() && v.GetStringLength() > 0 && trimBlanks(jsonText(v)) == jsonText(v);
}

// A centre counts from its first event, even one with no lines.
void recordCentre(State& state, const Json& v, const AppliedEvent& event) {
  auto& day = state.costCentres[dayNumber(event.date)];
  auto it = day.find(jsonText(v));
  if (it == day.end()) it = day.emplace(std::string(jsonText(v)), CentreTotals{}).first;
  for (const auto& line : event.lines) {
    int128 net = int128(line.debit) - line.credit;
    if (isRevenue(line.account))
      it->second.income -= net;
    else if (isCost(line.account))
      it->second.costs += net;
  }
}

constexpr MetaFact kCentreFacts[] = {{"cc", soundCentre, recordCentre}};

int64_t safeTotal(int128 total, std::string_view label) {
  bool fits = total >= -MAX_SAFE_INTEGER && total <= MAX_SAFE_INTEGER;
  return requireInteger(fits ? int64_t(total) : INT64_MAX, label);
}

}  // namespace

std::span<const MetaFact> costCentreFacts() { return kCentreFacts; }

std::vector<CostCentre> costCenters(const State& state, std::string_view from, std::string_view to) {
  if (!isDay(from) || !isDay(to)) throw EngineError("BAD_DATE");
  std::map<std::string_view, CentreTotals> sums;
  const auto& days = state.costCentres;
  for (auto day = days.lower_bound(dayNumber(from)); day != days.end() && day->first <= dayNumber(to); ++day)
    for (const auto& [cc, totals] : day->second) {
      CentreTotals& sum = sums[cc];
      sum.income += totals.income;
      sum.costs += totals.costs;
    }
  std::vector<CostCentre> centres;
  for (const auto& [cc, sum] : sums)
    centres.push_back({std::string(cc), safeTotal(sum.income, "income of " + std::string(cc)),
                       safeTotal(sum.costs, "costs of " + std::string(cc)),
                       safeTotal(sum.income - sum.costs, "profit of " + std::string(cc))});
  std::stable_sort(centres.begin(), centres.end(),
                   [](const CostCentre& a, const CostCentre& b) { return a.profit > b.profit; });
  return centres;
}

}  // namespace qv
