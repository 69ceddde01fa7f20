// A whole demo shop as the four sheets an owner would bring: items, customers,
// suppliers and 90 days of movements, drawn from a fixed pseudo-random
// sequence so that every device loads the same shop for the same day.
#pragma once

#include <cstdint>
#include <string_view>

#include "parse/import_table.h"

namespace qv {

struct DemoShop {
  ImportTable products, customers, suppliers, moves;
};

DemoShop demoShop(std::string_view today, uint32_t seed = 7);

}  // namespace qv
