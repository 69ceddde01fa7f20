// The catalogue: products with their prices, packs and barcodes, the barcode
// index, the in-shop barcode numbering, and the catalogue queries. Queries
// return copies (records as canonical JSON text), never views into the state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/building.h"
#include "engine/log/meta.h"

namespace qv {

void buildProductUpsert(Building& building, const Json& command, Built& out);
void buildPriceChange(Building& building, const Json& command, Built& out);

// Whether a `meta.product` from anywhere is a checked record in its normal
// form that the barcode index can take; recordProduct then applies it.
bool soundProduct(const State& state, const Json& record);
void recordProduct(State& state, const Json& record, const AppliedEvent& event);

// Operations offered to the other building steps.
// "UNKNOWN_PRODUCT" when the catalogue has products and not this one.
void requireKnownProduct(const State& state, std::string_view sku);

struct BaseQty {
  int64_t qty = 0;                  // in thousandths of the base unit
  std::optional<std::string> unit;  // the pack id, when the line named one
  std::optional<int64_t> uQty;      // the line's quantity in packs
};
// A line's quantity in base units; a `unit` multiplies it by the pack's factor.
BaseQty toBaseQty(const State& state, std::string_view sku, const Json& line);

// Queries.
std::vector<std::string> catalog(const State& state);  // in order first added
std::optional<std::string> product(const State& state, std::string_view sku);
std::optional<std::string> productByBarcode(const State& state, std::string_view code);

struct LookupResult {
  std::string product;
  std::optional<std::string> unit;  // the pack, for a pack's barcode
};
std::optional<LookupResult> lookup(const State& state, std::string_view code);

std::vector<PriceEntry> priceHistory(const State& state, std::string_view sku);
std::optional<int64_t> lastUnitCost(const State& state, std::string_view sku);

// The next free in-shop EAN-13 code: "200", nine digits, check digit.
std::string nextInternalBarcode(const State& state);
// The EAN-13 check digit of exactly twelve digits, else "BAD_BARCODE".
int eanCheckDigit(std::string_view digits);

// sku -> record, the `products` member of the snapshot.
Json productRecords(const State& state, JsonAlloc& alloc);

// The facts this area records (engine/areas.cpp lists every area's).
std::span<const MetaFact> catalogueFacts();

}  // namespace qv
