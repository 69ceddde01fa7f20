// What the shop's buying shares with its requests: an invoice line and the
// writer of a purchase, which also puts the goods on the model's shelf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/shop_makers.h"

namespace qv::bench {

struct Bought {
  uint32_t product = 0;
  int64_t qty = 0, unitCost = 0, baseQty = 0;  // qty as invoiced, baseQty in base units
  std::string unit;
};

// A "purchase" of `lines` into `place` from `supplierId`, part paid, against
// order `poId` when one is named.
void writePurchase(Life& life, CommandText& command, size_t place, const std::vector<Bought>& lines,
                   const std::string& supplierId, std::string_view poId);

}  // namespace qv::bench
