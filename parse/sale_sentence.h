// "بعت 3 شاي و2 سكر لأحمد آجل": the items, customer and credit of a sale
// said in one sentence. The cashier still confirms the payment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parse/product_match.h"

namespace qv::sentences {

struct SaleItem {
  std::string sku;
  std::string name;  // the product's
  std::string qty;   // as said, decimal text
  int64_t times = 1;  // how many times the product is added
};

struct SaleReading {
  std::vector<SaleItem> items;
  std::vector<std::string> notFound;  // parts naming no product, as typed
  std::string customer;               // empty when none was said
  bool credit = false;
};

// `customers`: the known customer ids.
SaleReading readSale(std::string_view text, const ProductIndex& products, const std::vector<std::string>& customers);

}  // namespace qv::sentences
