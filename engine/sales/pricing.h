// Pricing of one sale line and the spreading of a coupon over the lines:
// the arithmetic of a sale, apart from payment. Internal to the sales area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sales/sales.h"

namespace qv {

struct PricedLine {
  std::string sku;
  int64_t qty = 0;  // base units, thousandths
  int64_t gross = 0, net = 0, tax = 0, cost = 0;
  std::optional<std::string> unit;
  std::optional<int64_t> uQty;
  std::string name;  // an open item's trimmed name, "" when none
  std::optional<OfferChoice> offer;
  int64_t coupon = 0;
  const Json* mods = nullptr;  // the add-on ids, when the line has any
  bool made = false;
  std::string note;  // trimmed and cut, "" when none
};

// The add-ons `mods` names, each one of the product's (`product` is its
// parsed record, nullptr for none), or "UNKNOWN_MOD" with sku "/" id.
std::vector<const Json*> addOnsOf(std::string_view sku, const Json* product, const Json* mods);

// Prices one line in the product's order: amounts, add-ons, gross and
// discount, packs, cost (taking the goods out at `loc`), offer.
PricedLine priceLine(Building& building, Built& out, const Json& line, std::string_view loc, std::string_view day);

// Spreads `amount` over the lines in proportion to their net: floor shares,
// then the remainder one unit at a time by largest net (ties in line order),
// never beyond a line's net. Reduces each net by its share.
void spreadCoupon(std::vector<PricedLine>& lines, int64_t amount);

// The priced line as `meta.sale` keeps it.
Json pricedLineJson(const PricedLine& line, JsonAlloc& alloc);

}  // namespace qv
