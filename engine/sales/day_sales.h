// What the sales of each business day sold: quantities per product and the
// open items' net, kept as sales are applied so that the daily summary reads
// one day and never the log. A return does not take a sale back out: the
// day's sales are what was sold that day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/event.h"
#include "engine/state/money_records.h"

namespace qv {

// Adds one applied event; anything but a sale adds nothing.
void indexDaySales(DaySales& index, const AppliedEvent& event);

struct SkuSold {
  std::string sku;
  int64_t qty = 0;
};
struct SoldThatDay {
  int64_t openNet = 0;
  std::vector<SkuSold> skus;  // largest quantity first, equal ones by sku
};
// `day` must be a day text.
SoldThatDay soldOn(const DaySales& index, std::string_view day);

}  // namespace qv
