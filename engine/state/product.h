// The catalogue as the state holds it. A product keeps its checked record as
// canonical text, exactly as it was sealed (every member the command gave,
// including ones the engine never reads), beside the few fields the indexes
// and the other areas read often enough that parsing the record each time
// would cost: prices, reorder level, packs and barcodes.
//
// Invariant: `barcodes` lists every code the barcode index gives to this
// product, and nothing else; a re-save unindexes them before indexing anew.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_set>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct Pack {
  std::string id;
  int64_t factor = 0;  // base units in one pack, 2 or more
  std::string text;    // canonical text of the pack as it stands in the record
};

// One entry of a product's price history: listed only when the price or the
// official price differs from the entry before it.
struct PriceEntry {
  std::string date;
  int64_t seq = 0;
  int64_t price = 0;
  std::optional<int64_t> official;
};

struct Product {
  std::string record;  // canonical text of the checked record
  int64_t price = 0;
  std::optional<int64_t> official;
  std::optional<int64_t> reorderAt;
  std::vector<Pack> packs;
  std::vector<std::string> barcodes;  // own codes, then each pack's, as indexed
  std::vector<PriceEntry> prices;
  size_t position = 0;  // its place in the catalogue's order
};

// The owner's low-stock alerts without a scan of the catalogue: per location
// that has held stock, the catalogue positions of products at or below their
// reorder level there, with the quantity and level the alert shows, so a
// long list is read without a lookup per line. Applying an event only notes
// what changed (a stock key, a product); the lists catch up when they are
// read. When more has changed than a rebuild costs (a replay at start-up),
// noting stops and the next read rebuilds the lists whole.
struct LowMark {
  int64_t qty = 0, reorderAt = 0;
};
struct LowStockLists {
  std::map<std::string, std::map<size_t, LowMark>, std::less<>> at;
  std::unordered_set<std::string> changedStock;     // stock keys
  std::unordered_set<std::string> changedProducts;  // skus
  bool rebuild = false;

  void noteStock(std::string key) { note(changedStock, std::move(key)); }
  void noteProduct(std::string_view sku) { note(changedProducts, std::string(sku)); }

 private:
  static constexpr size_t kMostNoted = 4096;
  void note(std::unordered_set<std::string>& changed, std::string key) {
    if (rebuild) return;
    changed.insert(std::move(key));
    if (changed.size() <= kMostNoted) return;
    rebuild = true;
    changedStock.clear();
    changedProducts.clear();
  }
};

// Who a barcode belongs to: a product, and for a pack's code the pack id.
struct BarcodeOwner {
  std::string sku;
  std::optional<std::string> unit;
};

}  // namespace qv
