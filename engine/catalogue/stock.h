// Stock: quantity and value per product and place, kept at moving weighted
// average cost, and the commands that only move stock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/building.h"
#include "engine/state/keys.h"

namespace qv {

// A command's stock key parts (state/keys.h), refused by name.
void requireStockSku(std::string_view sku);  // "BAD_PRODUCT" with the sku
void requireLocation(std::string_view loc);  // "BAD_LOCATION" with the location

// The two stock operations of every building step. They work on the
// building's scratch copy of the key and add the move to `out`. takeOut
// returns the cost of what it took (the whole remaining value for the last
// unit); qty and value are not negative (the caller checked them).
int64_t takeOut(Building& building, Built& out, std::string_view sku, std::string_view loc, int64_t qty);
void putIn(Building& building, Built& out, std::string_view sku, std::string_view loc, int64_t qty, int64_t value);

void buildStockTransfer(Building& building, const Json& command, Built& out);
void buildStockCount(Building& building, const Json& command, Built& out);
void buildWaste(Building& building, const Json& command, Built& out);

// Whether a `meta.waste` from anywhere has exactly the form waste writes.
bool soundWaste(const State& state, const Json& value);

// Queries.
StockRecord stockOf(const State& state, std::string_view sku, std::string_view loc);

struct StockLine {
  std::string sku, loc;
  int64_t qty = 0, value = 0;
};
std::vector<StockLine> stockList(const State& state);  // in stock-key order

struct LowStockLine {
  std::string sku;
  int64_t qty = 0, reorderAt = 0;
};
// Products with a reorder level whose stock at `loc` is at or below it, in
// catalogue order.
std::vector<LowStockLine> lowStock(const State& state, std::string_view loc);
// What an applied event's moves leave for those lists to catch up on.
void noteStockChanged(State& state, const AppliedEvent& event);

}  // namespace qv
