/*
 * Estimates, for one place, which items will run out within the looked-back window, and how much
 * to order to cover `cover` days. Usage is the sum of negative stock moves at the place in sale
 * and waste events over the last `days` days, ending today. Each used item's current stock is then
 * turned into days left at that pace. Rows are sorted by days left; ties keep the map's sku order
 * because the sort is stable.
 */
#include <algorithm>
#include <map>

#include "engine/catalogue/product_name.h"
#include "engine/catalogue/stock.h"
#include "reports/day_steps.h"
#include "reports/review/books_advice.h"

namespace qv {

namespace {

// Rounds toward negative infinity: -7 / 2 gives -3 - 1 = -4. Negative stock therefore yields
// negative days left, and a run-out date before today.
int64_t floorDiv(int128 a, int128 b) { return int64_t(a / b - ((a % b != 0) && ((a < 0) != (b < 0)))); }

}  // namespace

std::vector<RunningOutRow> runningOut(const LedgerEngine& engine, std::string_view today,
                                      const RunningOutOptions& options) {
  if (options.days < 1 || options.cover < 0) throw EngineError("BAD_ARGS", "days and cover");
  // Recipes move their ingredients, so a dish's sale uses up what it is made of.
  std::map<std::string, int128, std::less<>> used;
  // The window runs from `days` - 1 days back through today, which is `days` days in all.
  for (const auto& event : eventsBetween(engine, addDays(today, 1 - options.days), today)) {
    std::string_view type = event.text("type");
    if (type != "sale" && type != "waste") continue;
    for (const auto& move : event.doc["moves"].GetArray())
      if (jsonText(move["loc"]) == options.loc && move["qty"].GetInt64() < 0)
        used[std::string(jsonText(move["sku"]))] -= move["qty"].GetInt64();
  }
  std::vector<RunningOutRow> rows;
  for (const auto& [sku, qty] : used) {
    int64_t have = stockOf(engine.state(), sku, options.loc).qty;
    // Used quantities are always positive, since only negative moves are subtracted, so there is
    // no division by zero. Holding 35 with 14 used over 7 days gives floor(245 / 14) = 17; holding
    // 5 gives floor(35 / 14) = 2.
    int64_t daysLeft = floorDiv(int128(have) * options.days, qty);
    // Items whose stock outlasts the window are left out.
    if (daysLeft > options.days) continue;
    // Need for `cover` days minus stock, kept scaled by `days` to avoid dividing early.
    int128 missing = qty * options.cover - int128(have) * options.days;
    RunningOutRow row;
    row.sku = sku;
    row.name = productName(engine.state(), sku);
    // Daily use rounded half up: (2q + d) / (2d).
    row.perDay = int64_t((qty * 2 + options.days) / (2 * options.days));
    row.have = have;
    row.daysLeft = daysLeft;
    row.runsOut = addDays(today, daysLeft);
    // Rounded up to a whole unit. With 14 used over 7 days, cover 10 and 5 held, missing is 140 -
    // 35 = 105, so the order is 15.
    row.order = missing > 0 ? int64_t((missing + options.days - 1) / options.days) : 0;
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RunningOutRow& a, const RunningOutRow& b) { return a.daysLeft < b.daysLeft; });
  return rows;
}

}  // namespace qv
