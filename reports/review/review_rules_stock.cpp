// The reviewer's rules on the catalogue and stock: prices under cost,
// expired goods on the shelf, quick items sold often, low stock and prices
// that keep changing.
#include "engine/base/canonical.h"
#include "engine/catalogue/stock.h"
#include "engine/sales/sales.h"
#include "reports/review/review_rules.h"

namespace qv {

namespace {

// Quantity in units: thousandths written with as few decimals as they need.
std::string unitsText(int64_t qty) {
  // The magnitude is taken in unsigned arithmetic, so even the most negative int64_t turns
  // positive without overflow.
  uint64_t q = qty < 0 ? 0 - uint64_t(qty) : uint64_t(qty);
  std::string out = (qty < 0 ? "-" : "") + std::to_string(q / QTY_SCALE);
  if (q % QTY_SCALE == 0) return out;
  // Adding QTY_SCALE and dropping the first character pads the remainder with leading zeros. With
  // thousandths, 2050 gives 2 and a remainder of 50, then "1050", then "050", trimmed to "05", so
  // the result is "2.05".
  std::string fraction = std::to_string(q % QTY_SCALE + QTY_SCALE).substr(1);
  while (fraction.back() == '0') fraction.pop_back();
  return out + "." + fraction;
}

// The price a fix proposes: a quarter over cost, up to the next 50.
int64_t fixPrice(int64_t unitCost) {
  // Multiplying by 125/5000 is cost × 1.25 / 50, rounded up to whole steps of 50, and int128 keeps
  // the product from overflowing. A cost of 1000 gives 129999 / 5000 = 25 steps, so 1250; a cost
  // of 1001 gives 26 steps, so 1300.
  int128 steps = (int128(unitCost) * 125 + 4999) / 5000;
  return int64_t(steps * 50);
}

// Builds the fix's priceChange command as canonical JSON, so the same sku and price always give
// the same text.
std::string priceChangeCommand(std::string_view sku, int64_t price) {
  rapidjson::Document cmd(rapidjson::kObjectType);
  JsonAlloc& a = cmd.GetAllocator();
  cmd.AddMember("type", "priceChange", a).AddMember("sku", jsonString(sku, a), a).AddMember("price", Json(price), a);
  return canonicalJson(cmd);
}

// Calls `visit(sku, product, stock)` for each catalogue item with stock at
// the reviewed place.
template <typename Visit>
void forStockedItems(const Review& r, Visit visit) {
  const State& state = r.engine.state();
  for (const auto& sku : state.catalogueOrder) {
    StockRecord stock = stockOf(state, sku, r.options.loc);
    auto product = state.products.find(sku);
    // Items with zero stock at the place, or with no product entry, are skipped, so visitors can
    // divide by stock.qty.
    if (stock.qty != 0 && product != state.products.end()) visit(sku, product->second, stock);
  }
}

}  // namespace

void rulePriceUnderCost(Review& r) {
  forStockedItems(r, [&r](const std::string& sku, const Product& product, StockRecord stock) {
    // Stock value × QTY_SCALE / qty is the value per whole unit, because qty is counted in
    // thousandths. qty is never zero here.
    int64_t unitCost = mulDivRound(stock.value, QTY_SCALE, stock.qty);
    // A price equal to the cost is not flagged.
    if (product.price >= unitCost) return;
    std::string name = r.nameOf(sku);
    int64_t price = fixPrice(unitCost);
    Finding& f = r.add("price-under-cost", "red",
                       "سعر «" + name + "» (" + r.money(product.price) + ") أقل من تكلفته (" + r.money(unitCost) + ")",
                       "\"" + name + "\" is priced under its cost");
    f.fix =
        FindingFix{"خلّي السعر " + r.money(price), "Set the price to " + r.money(price), priceChangeCommand(sku, price)};
  });
}

void ruleExpired(Review& r) {
  forStockedItems(r, [&r](const std::string& sku, const Product& product, StockRecord stock) {
    rapidjson::Document record;
    // The expiry is read from the product's stored JSON record. A missing or empty expiry means
    // the item is never reported.
    parseJson(product.record, record, record.GetAllocator());
    auto expiry = textMember(record, "expiry");
    // Dates are compared as text, so this needs a form in which text order is date order. An item
    // expiring today is not yet expired.
    if (!expiry || expiry->empty() || *expiry >= r.options.today) return;
    std::string name = r.nameOf(sku);
    r.add("expired", "red",
          "«" + name + "» صلاحيته خلصت " + std::string(*expiry) + " وفيه " + unitsText(stock.qty) + " على الرف",
          "\"" + name + "\" expired and is still in stock");
  });
}

void ruleQuickOften(Review& r) {
  // Each suggestion becomes an info finding carrying its sale count.
  for (const auto& item : openItemSuggestions(r.engine.state(), 3))
    r.add("quick-often", "info",
          "«" + item.name + "» اتباع " + std::to_string(item.count) + " مرة كصنف سريع — اعمله صنف عشان تعرف ربحه",
          "\"" + item.name + "\" sold " + std::to_string(item.count) + " times as a quick item");
}

void ruleLowStock(Review& r) {
  // One info finding for each row lowStock returns at the reviewed place.
  for (const auto& row : lowStock(r.engine.state(), r.options.loc)) {
    std::string name = r.nameOf(row.sku);
    r.add("low-stock", "info", "«" + name + "» قرب يخلص (" + unitsText(row.qty) + ")",
          "\"" + name + "\" is running low");
  }
}

void rulePriceChurn(Review& r) {
  // Entries dated on or after seven days back count, and that day is included.
  std::string weekFrom = addDays(r.options.today, -7);
  const State& state = r.engine.state();
  for (const auto& sku : state.catalogueOrder) {
    auto product = state.products.find(sku);
    if (product == state.products.end()) continue;
    int64_t changes = 0;
    // The comparison adds 1 for each price entry inside the window.
    for (const auto& entry : product->second.prices) changes += entry.date >= weekFrom;
    // Three or more changes in the window make a finding.
    if (changes < 3) continue;
    std::string name = r.nameOf(sku);
    r.add("price-churn", "info", "سعر «" + name + "» اتغيّر " + std::to_string(changes) + " مرات في أسبوع",
          "\"" + name + "\" price changed " + std::to_string(changes) + " times this week");
  }
}

}  // namespace qv
