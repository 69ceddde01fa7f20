// The calls of the catalogue and the stock, each named as the engine names
// it. Product records are held as canonical text and written as they are;
// the other results are written member by member in canonical key order.
#include "api/args.h"
#include "api/calls.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/stock.h"

namespace qv::api {

namespace {

// Answers catalogue and stock questions about the engine's state as JSON text. Each call reads its
// arguments, asks the engine state, and returns a string. Product records are already JSON text
// and pass through unchanged, and textOrNull writes a literal null when a record is absent. Other
// results are assembled with the small Object writer or the list helper. Object sorts nothing, so
// callers must add members in the key order the output should have. kCatalogueCalls binds each
// call name to its function and its argument spec, and catalogueCalls hands that table out.
std::string textOrNull(const std::optional<std::string>& record) { return record ? *record : "null"; }

// {"a":1,"b":"x"} from members already in canonical key order.
class Object {
 public:
  // Writes the number in decimal without quotes. Every member method returns *this, so one
  // expression can chain several members, as stockOfCall does.
  Object& integer(std::string_view key, int64_t value) {
    name(key).append(std::to_string(value));
    return *this;
  }
  // The value is escaped by appendJsonString straight into the buffer that name() returns.
  Object& text(std::string_view key, std::string_view value) {
    appendJsonString(name(key), value);
    return *this;
  }
  // The text is appended unchanged, so the caller must pass valid JSON, such as a stored product
  // record.
  Object& raw(std::string_view key, std::string_view json) {
    name(key).append(json);
    return *this;
  }
  // out_ is never given its brace, so the object is closed only in the returned copy.
  std::string done() { return out_ + "}"; }

 private:
  // A size above 1 means a member already follows the opening brace. The first call on "{" adds no
  // comma and gives {"a":, and the second gives {"a":1,"b":.
  std::string& name(std::string_view key) {
    if (out_.size() > 1) out_.push_back(',');
    appendJsonString(out_, key);
    out_.push_back(':');
    return out_;
  }
  // This one-character start is exactly what name() tests to decide on a comma.
  std::string out_ = "{";
};

// Uses the same comma rule as Object, with "[" as the one-character start. Items x and y give
// "[x", then "[x,y]". An empty range gives "[]".
template <typename Items, typename Write>
std::string list(const Items& items, Write write) {
  std::string out = "[";
  for (const auto& item : items) out.append(out.size() > 1 ? "," : "").append(write(item));
  return out + "]";
}

std::string catalogCall(LedgerEngine& engine, const Json&) {
  // The records are JSON text already, so the identity lambda copies each one in as it is.
  return list(catalog(engine.state()), [](const std::string& record) { return record; });
}

std::string productCall(LedgerEngine& engine, const Json& args) {
  return textOrNull(product(engine.state(), textArg(args, "sku")));
}

std::string productByBarcodeCall(LedgerEngine& engine, const Json& args) {
  return textOrNull(productByBarcode(engine.state(), textArg(args, "code")));
}

std::string lookupCall(LedgerEngine& engine, const Json& args) {
  // An unknown code writes null rather than an empty object.
  auto found = lookup(engine.state(), textArg(args, "code"));
  if (!found) return "null";
  Object result;
  result.raw("product", found->product);
  // unit is written only when the lookup found one. It follows product, which keeps the key order.
  if (found->unit) result.raw("unit", *found->unit);
  return result.done();
}

std::string stockOfCall(LedgerEngine& engine, const Json& args) {
  StockRecord record = stockOf(engine.state(), textArg(args, "sku"), textArg(args, "loc"));
  // qty is added before value, which is alphabetical order, as Object requires.
  return Object().integer("qty", record.qty).integer("value", record.value).done();
}

std::string stockListCall(LedgerEngine& engine, const Json&) {
  return list(stockList(engine.state()), [](const StockLine& line) {
    // Members are added as loc, qty, sku, value, which is alphabetical, because Object writes them
    // in call order.
    return Object().text("loc", line.loc).integer("qty", line.qty).text("sku", line.sku).integer("value", line.value).done();
  });
}

std::string lowStockCall(LedgerEngine& engine, const Json& args) {
  return list(lowStock(engine.state(), textArg(args, "loc")), [](const LowStockLine& line) {
    // qty, reorderAt and sku are added in alphabetical order.
    return Object().integer("qty", line.qty).integer("reorderAt", line.reorderAt).text("sku", line.sku).done();
  });
}

std::string lastUnitCostCall(LedgerEngine& engine, const Json& args) {
  return jsonIntegerOrNull(lastUnitCost(engine.state(), textArg(args, "sku")));
}

std::string priceHistoryCall(LedgerEngine& engine, const Json& args) {
  return list(priceHistory(engine.state(), textArg(args, "sku")), [](const PriceEntry& entry) {
    Object o;
    o.text("date", entry.date);
    // official is written only when present. It sits between date and price, so the keys stay
    // sorted.
    if (entry.official) o.integer("official", *entry.official);
    return o.integer("price", entry.price).integer("seq", entry.seq).done();
  });
}

std::string nextInternalBarcodeCall(LedgerEngine& engine, const Json&) {
  return jsonTextOf(nextInternalBarcode(engine.state()));
}

// The engine is not used. The result depends only on the digits text and is written as a bare
// number.
std::string eanCheckDigitCall(LedgerEngine&, const Json& args) {
  return std::to_string(eanCheckDigit(textArg(args, "digits")));
}

// Each entry is a call name, its function and an argument spec. The spec lists name:kind pairs,
// and a "?" after a name marks it optional, as the optional readers in the other tables match.
constexpr Call kCatalogueCalls[] = {
    {"catalog", catalogCall, ""},
    {"product", productCall, "sku:text"},
    {"productByBarcode", productByBarcodeCall, "code:text"},
    {"lookup", lookupCall, "code:text"},
    {"stockOf", stockOfCall, "sku:text loc:text"},
    {"stockList", stockListCall, ""},
    {"lowStock", lowStockCall, "loc:text"},
    {"lastUnitCost", lastUnitCostCall, "sku:text"},
    {"priceHistory", priceHistoryCall, "sku:text"},
    {"nextInternalBarcode", nextInternalBarcodeCall, ""},
    {"eanCheckDigit", eanCheckDigitCall, "digits:text"},
};

}  // namespace

// Returns a view of the static table, so the span stays valid for the whole program.
std::span<const Call> catalogueCalls() { return kCatalogueCalls; }

}  // namespace qv::api
