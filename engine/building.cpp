// The table from command type to building step. Types whose area is not in
// the engine yet have no entry and are refused with "UNKNOWN_COMMAND".
#include "engine/building.h"

#include <utility>

#include "engine/catalogue.h"
#include "engine/money.h"
#include "engine/stock.h"

namespace qv {

namespace {

constexpr std::pair<std::string_view, BuildStep> kBuildSteps[] = {
    {"capital", buildCapital},
    {"lockPeriod", buildLockPeriod},
    {"productUpsert", buildProductUpsert},
    {"priceChange", buildPriceChange},
    {"stockTransfer", buildStockTransfer},
    {"stockCount", buildStockCount},
    {"waste", buildWaste},
};

}  // namespace

BuildStep findBuildStep(std::string_view type) {
  for (const auto& [name, step] : kBuildSteps)
    if (name == type) return step;
  return nullptr;
}

}  // namespace qv
