// Purchases as the state keeps them: the facts a purchase event sealed, plus
// per line what later returns against it took back.
//
// Invariant: 0 <= rQty <= qty and 0 <= rValue <= value on every line; the
// return's building step and the facts' check both hold a return to what
// the line has left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct PurchaseLine {
  std::string sku;
  int64_t qty = 0;    // base units
  int64_t value = 0;  // cost before tax
  std::optional<std::string> unit;
  std::optional<int64_t> uQty;  // packs, when a pack was bought
  int64_t rQty = 0, rValue = 0;
};

struct Purchase {
  int64_t seq = 0;  // of the purchase event: "first" means lowest seq
  std::optional<std::string> supplierId;
  std::optional<std::string> ref;  // trimmed, never empty
  std::string loc;
  int64_t taxRateBp = 0;
  std::vector<PurchaseLine> lines;
};

}  // namespace qv
