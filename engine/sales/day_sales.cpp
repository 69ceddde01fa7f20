#include "engine/sales/day_sales.h"

#include <algorithm>

#include "engine/base/primitives.h"
#include "engine/state/books_index.h"

namespace qv {

namespace {

// What the day's index hands out stays within the safe range.
int64_t capped(int128 v) { return v > MAX_SAFE_INTEGER ? MAX_SAFE_INTEGER : int64_t(v); }

// Sales come in day order, so the day is nearly always the last one.
SoldOnDay& dayOf(DaySales& index, uint32_t key) {
  if (!index.days.empty() && index.days.rbegin()->first == key) return index.days.rbegin()->second;
  return index.days[key];
}

}  // namespace

// A sale's facts were built here or checked on arrival, so its lines carry
// sku, qty and net of their form.
void indexDaySales(DaySales& index, const AppliedEvent& event) {
  const Json* sale = member(event.meta, "sale");
  if (!sale) return;
  SoldOnDay& day = dayOf(index, dayNumber(event.date));
  for (const auto& line : (*sale)["lines"].GetArray()) {
    std::string_view sku = jsonText(line["sku"]);
    if (sku == OPEN_ITEM_SKU)
      day.openNet += line["net"].GetInt64();
    else
      day.lines.push_back({index.skus.idOf(sku), line["qty"].GetInt64()});
  }
}

SoldThatDay soldOn(const DaySales& index, std::string_view day) {
  SoldThatDay sold;
  auto it = index.days.find(dayNumber(day));
  if (it == index.days.end()) return sold;
  sold.openNet = capped(it->second.openNet);
  std::vector<SoldQty> lines = it->second.lines;
  std::sort(lines.begin(), lines.end(), [](const SoldQty& a, const SoldQty& b) { return a.sku < b.sku; });
  for (size_t at = 0; at < lines.size();) {
    int128 qty = 0;
    size_t next = at;
    for (; next < lines.size() && lines[next].sku == lines[at].sku; ++next) qty += lines[next].qty;
    sold.skus.push_back({std::string(index.skus.text(lines[at].sku)), capped(qty)});
    at = next;
  }
  std::sort(sold.skus.begin(), sold.skus.end(),
            [](const SkuSold& a, const SkuSold& b) { return a.qty != b.qty ? a.qty > b.qty : a.sku < b.sku; });
  return sold;
}

}  // namespace qv
