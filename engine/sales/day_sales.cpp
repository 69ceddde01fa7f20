#include "engine/sales/day_sales.h"

#include <algorithm>

#include "engine/base/primitives.h"
#include "engine/state/books_index.h"

namespace qv {

namespace {

void addSold(SoldOnDay& day, uint32_t sku, int64_t qty) {
  auto it =
      std::lower_bound(day.skus.begin(), day.skus.end(), sku, [](const SoldQty& s, uint32_t id) { return s.sku < id; });
  if (it == day.skus.end() || it->sku != sku) it = day.skus.insert(it, SoldQty{sku, 0});
  it->qty += qty;
}

// What the day's index hands out stays within the safe range.
int64_t capped(int128 v) { return v > MAX_SAFE_INTEGER ? MAX_SAFE_INTEGER : int64_t(v); }

}  // namespace

// A sale's facts were built here or checked on arrival, so its lines carry
// sku, qty and net of their form.
void indexDaySales(DaySales& index, const AppliedEvent& event) {
  const Json* sale = member(event.meta, "sale");
  if (!sale) return;
  SoldOnDay& day = index.days[dayNumber(event.date)];
  for (const auto& line : (*sale)["lines"].GetArray()) {
    std::string_view sku = jsonText(line["sku"]);
    if (sku == OPEN_ITEM_SKU)
      day.openNet += line["net"].GetInt64();
    else
      addSold(day, index.skus.idOf(sku), line["qty"].GetInt64());
  }
}

SoldThatDay soldOn(const DaySales& index, std::string_view day) {
  SoldThatDay sold;
  auto it = index.days.find(dayNumber(day));
  if (it == index.days.end()) return sold;
  sold.openNet = capped(it->second.openNet);
  for (const auto& s : it->second.skus) sold.skus.push_back({std::string(index.skus.text(s.sku)), capped(s.qty)});
  std::sort(sold.skus.begin(), sold.skus.end(),
            [](const SkuSold& a, const SkuSold& b) { return a.qty != b.qty ? a.qty > b.qty : a.sku < b.sku; });
  return sold;
}

}  // namespace qv
