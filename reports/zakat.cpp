/*
 * Computes zakat on trade goods by netting total liabilities against the balance-sheet asset rows
 * numbered below the fixed-asset threshold, pricing the nisab from a gold gram price, and
 * reporting whether a lunar year has passed since start.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/base/calendar.h"
#include "engine/base/primitives.h"
#include "reports/owner_tools.h"

namespace qv {

namespace {

constexpr int64_t kNisabGrams = 85;
constexpr int64_t kLunarYearDays = 354;
// Fixed assets are numbered from here on; they are not trade goods.
constexpr int kFixedAssetsFrom = 1600;

}  // namespace

Zakat zakatOnTradeGoods(const LedgerEngine& engine, std::string_view today, std::string_view start, int64_t gramPrice) {
  if (!isDay(start)) throw EngineError("BAD_DATE", std::string(start));
  requirePositive(gramPrice, "goldGram");
  BalanceSheet sheet = balanceSheet(engine, today);
  int64_t held = 0;
  for (const SheetRow& r : sheet.assets)
    if (std::atoi(r.row.account.number.c_str()) < kFixedAssetsFrom) held = safeAdd(held, r.amount, "base");
  Zakat out;
  // Clamped at zero so liabilities larger than goods give no negative base.
  out.base = std::max<int64_t>(0, held - sheet.totalLiabilities);
  out.nisab = mulDivRound(gramPrice, kNisabGrams, 1);
  // Due is one fortieth, so a base of 4000 gives 100.
  if (out.base >= out.nisab) out.due = mulDivRound(out.base, 1, 40);
  out.completes = addDays(start, kLunarYearDays);
  out.complete = out.completes <= today;
  return out;
}

}  // namespace qv
