/*
 * Gives a product's display name by parsing its stored record and reading "name", falling back to
 * the sku when either is missing.
 */
#include "engine/catalogue/product_name.h"

#include "engine/base/json.h"

namespace qv {

std::string productName(const State& state, std::string_view sku) {
  auto it = state.products.find(sku);
  if (it == state.products.end()) return std::string(sku);
  rapidjson::Document record;
  parseJson(it->second.record, record, record.GetAllocator());
  auto name = textMember(record, "name");
  return std::string(name ? *name : sku);
}

}  // namespace qv
