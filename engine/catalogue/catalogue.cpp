// The catalogue: products, packs, the barcode index and in-shop barcodes.
//
// One check makes a product record (`checkedProduct`), in a fixed order that
// decides which code a record with several faults gets: sku and name, the
// forbidden-item filter, amounts and expiry, packs, own barcodes, then codes
// that repeat or belong to another product. The checked record keeps every
// member the command gave and becomes `meta.product`. A record from another
// device goes through the same check and must come out unchanged, so the
// applying step can trust it: the barcode index never gives one code to two
// products, and no pack id repeats within a product.
//
// Applying a record unindexes the product's previous codes, stores the new
// record and indexes its codes, so a dropped code is free at once. The
// in-shop code counters and each product's price history are kept as events
// are applied; no query rescans the log or the catalogue.
#include "engine/catalogue/catalogue.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/base/canonical.h"
#include "engine/base/forbidden.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/catalogue/stock.h"
#include "engine/log/meta.h"

namespace qv {

namespace {

constexpr std::string_view kNeedSkuAndName = "sku and name are required";
constexpr std::string_view kNeedIdAndName = "id and name are required";
constexpr std::string_view kFactorRule = "factor is a whole number of base units, 2 or more";
constexpr std::string_view kInternalPrefix = "200";
constexpr size_t kEanLength = 13;
constexpr int64_t kLastInternalCounter = 999'999'999;  // nine digits

// The forbidden-item list may grow between versions; a name sealed under an
// older list must still replay, so only new commands are screened.
enum class NameScreen { Apply, Skip };


void setMember(Json& object, std::string_view key, Json value, JsonAlloc& a) {
  Json name(rapidjson::StringRef(key.data(), rapidjson::SizeType(key.size())));
  if (object.HasMember(name)) object[name] = value;
  else object.AddMember(jsonString(key, a), value, a);
}

std::string_view trimmedText(const Json& object, std::string_view key) {
  return trimBlanks(textMember(object, key).value_or(""));
}

// Each code trimmed, empty ones dropped, repeats dropped keeping the first.
Json normalisedBarcodes(const Json* given, std::string_view code, JsonAlloc& a) {
  Json codes(rapidjson::kArrayType);
  if (!given) return codes;
  if (!given->IsArray()) throw EngineError(std::string(code), "barcodes must be a list of texts");
  std::unordered_set<std::string_view> kept;
  for (const auto& v : given->GetArray()) {
    if (!v.IsString()) throw EngineError(std::string(code), "barcodes must be a list of texts");
    std::string_view barcode = trimBlanks(jsonText(v));
    if (!barcode.empty() && kept.insert(barcode).second) codes.PushBack(jsonString(barcode, a), a);
  }
  return codes;
}

void checkAmounts(const Json& product) {
  requireNonNegative(member(product, "price"), "price");
  if (const Json* v = member(product, "official")) requireNonNegative(v, "official");
  if (const Json* v = member(product, "reorderAt")) requireNonNegative(v, "reorderAt");
  if (const Json* v = member(product, "expiry"); v && !(v->IsString() && (v->GetStringLength() == 0 || isDay(jsonText(*v)))))
    throw EngineError("BAD_DATE", "expiry");
  if (const Json* v = member(product, "wholesale")) requireNonNegative(v, "wholesale");
}

void requirePackFactor(const Json* factor) {
  try {
    if (requireInteger(factor, "factor") >= 2) return;
  } catch (const EngineError&) {
    // A fraction, a text or a huge number is as wrong as a factor of 1.
  }
  throw EngineError("BAD_UNIT", std::string(kFactorRule));
}

Json checkedPack(const Json& given, JsonAlloc& a) {
  if (!given.IsObject()) throw EngineError("BAD_UNIT", std::string(kNeedIdAndName));
  auto id = textMember(given, "id");
  std::string_view name = trimmedText(given, "name");
  if (!id || id->empty() || name.empty()) throw EngineError("BAD_UNIT", std::string(kNeedIdAndName));
  requirePackFactor(member(given, "factor"));
  requireNonNegative(member(given, "price"), "unit price");
  if (const Json* v = member(given, "wholesale")) requireNonNegative(v, "unit wholesale");
  Json pack(given, a);
  setMember(pack, "name", jsonString(name, a), a);
  setMember(pack, "barcodes", normalisedBarcodes(member(given, "barcodes"), "BAD_UNIT", a), a);
  return pack;
}

Json checkedPacks(const Json* given, JsonAlloc& a) {
  Json packs(rapidjson::kArrayType);
  if (!given) return packs;
  if (!given->IsArray()) throw EngineError("BAD_UNIT", "units must be a list");
  std::unordered_set<std::string_view> ids;
  for (const auto& g : given->GetArray()) {
    Json pack = checkedPack(g, a);
    if (!ids.insert(*textMember(g, "id")).second) throw EngineError("BAD_UNIT", "duplicate unit id");
    packs.PushBack(pack, a);
  }
  return packs;
}

// Calls fn(code, pack id or nullptr) for the record's own codes, then each
// pack's codes in pack order. The record is a checked one.
template <typename Fn>
void forEachBarcode(const Json& record, Fn&& fn) {
  for (const auto& code : record["barcodes"].GetArray()) fn(jsonText(code), nullptr);
  if (const Json* units = member(record, "units"))
    for (const auto& pack : units->GetArray())
      for (const auto& code : pack["barcodes"].GetArray()) fn(jsonText(code), &pack["id"]);
}

void requireFreeBarcodes(const State& state, std::string_view sku, const Json& record) {
  std::unordered_set<std::string_view> listed;
  forEachBarcode(record, [&](std::string_view code, const Json*) {
    auto owner = state.barcodes.find(code);
    if (!listed.insert(code).second || (owner != state.barcodes.end() && owner->second.sku != sku))
      throw EngineError("DUPLICATE_BARCODE", std::string(code));
  });
}

rapidjson::Document checkedProduct(const State& state, const Json* given, NameScreen screen) {
  if (!given || !given->IsObject()) throw EngineError("BAD_PRODUCT", std::string(kNeedSkuAndName));
  auto sku = textMember(*given, "sku");
  std::string_view name = trimmedText(*given, "name");
  if (!sku || sku->empty() || name.empty() || *sku == OPEN_ITEM_SKU)
    throw EngineError("BAD_PRODUCT", std::string(kNeedSkuAndName));
  requireStockSku(*sku);
  if (screen == NameScreen::Apply && isForbiddenItem(name)) throw EngineError("FORBIDDEN_ITEM", std::string(name));
  checkAmounts(*given);

  rapidjson::Document record;
  JsonAlloc& a = record.GetAllocator();
  record.CopyFrom(*given, a);
  Json packs = checkedPacks(member(*given, "units"), a);
  setMember(record, "name", jsonString(name, a), a);
  setMember(record, "barcodes", normalisedBarcodes(member(*given, "barcodes"), "BAD_PRODUCT", a), a);
  if (packs.Empty()) record.RemoveMember("units");
  else setMember(record, "units", std::move(packs), a);
  requireFreeBarcodes(state, *sku, record);
  return record;
}

void addProductMeta(const Json& record, Built& out) {
  JsonAlloc& a = out.meta.GetAllocator();
  out.meta.AddMember("product", Json(record, a), a);
}

std::optional<int64_t> optionalAmount(const Json& record, std::string_view key) {
  const Json* v = member(record, key);
  return v ? std::optional<int64_t>(requireInteger(v, key)) : std::nullopt;
}

// The counter of an in-shop code: "200", nine digits, one more digit.
std::optional<int64_t> internalCounter(std::string_view code) {
  if (code.size() != kEanLength || !code.starts_with(kInternalPrefix)) return std::nullopt;
  int64_t counter = 0;
  for (size_t i = kInternalPrefix.size(); i < kEanLength; ++i) {
    if (code[i] < '0' || code[i] > '9') return std::nullopt;
    if (i + 1 < kEanLength) counter = counter * 10 + (code[i] - '0');
  }
  return counter;
}

void readRecord(Product& product, const Json& record) {
  product.record = canonicalJson(record);
  product.price = requireInteger(member(record, "price"), "price");
  product.official = optionalAmount(record, "official");
  product.reorderAt = optionalAmount(record, "reorderAt");
  product.packs.clear();
  if (const Json* units = member(record, "units"))
    for (const auto& pack : units->GetArray())
      product.packs.push_back(
          {std::string(jsonText(pack["id"])), requireInteger(member(pack, "factor"), "factor"), canonicalJson(pack)});
}

void unindexBarcodes(State& state, [[maybe_unused]] std::string_view sku, const Product& product) {
  for (const std::string& code : product.barcodes) {
    auto it = state.barcodes.find(code);
    assert(it != state.barcodes.end() && it->second.sku == sku);
    state.barcodes.erase(it);
    if (auto counter = internalCounter(code)) state.internalCounters.erase(state.internalCounters.find(*counter));
  }
}

void indexBarcodes(State& state, std::string_view sku, Product& product, const Json& record) {
  product.barcodes.clear();
  forEachBarcode(record, [&](std::string_view code, const Json* unit) {
    BarcodeOwner owner{std::string(sku), unit ? std::optional<std::string>(jsonText(*unit)) : std::nullopt};
    [[maybe_unused]] bool added = state.barcodes.emplace(std::string(code), std::move(owner)).second;
    assert(added);
    if (auto counter = internalCounter(code)) state.internalCounters.insert(*counter);
    product.barcodes.emplace_back(code);
  });
}

// Only changes are listed, so comparing with the last listed entry is the
// same as comparing with the event just before.
void notePrice(Product& product, const AppliedEvent& event) {
  const auto& prices = product.prices;
  if (!prices.empty() && prices.back().price == product.price && prices.back().official == product.official) return;
  product.prices.push_back({std::string(event.date), event.seq, product.price, product.official});
}

const BarcodeOwner* ownerOf(const State& state, std::string_view code) {
  auto it = state.barcodes.find(trimBlanks(code));
  return it == state.barcodes.end() ? nullptr : &it->second;
}

const Pack* packOf(const State& state, std::string_view sku, std::string_view id) {
  auto it = state.products.find(sku);
  if (it == state.products.end()) return nullptr;
  for (const Pack& pack : it->second.packs)
    if (pack.id == id) return &pack;
  return nullptr;
}

int64_t lowestFreeCounter(const std::multiset<int64_t>& used) {
  int64_t free = 1;
  for (int64_t counter : used) {
    if (counter == free) ++free;
    else if (counter > free) break;
  }
  return free;
}

}  // namespace

void buildProductUpsert(Building& building, const Json& command, Built& out) {
  addProductMeta(checkedProduct(building.state, member(command, "product"), NameScreen::Apply), out);
}

void buildPriceChange(Building& building, const Json& command, Built& out) {
  std::string_view sku = textMember(command, "sku").value_or("");
  auto it = building.state.products.find(sku);
  if (it == building.state.products.end()) throw EngineError("UNKNOWN_PRODUCT", std::string(sku));
  rapidjson::Document changed;
  JsonAlloc& a = changed.GetAllocator();
  parseJson(it->second.record, changed, a);
  // A missing price becomes null, so the check names it.
  const Json* price = member(command, "price");
  setMember(changed, "price", price ? Json(*price, a) : Json(), a);
  if (const Json* official = member(command, "official")) setMember(changed, "official", Json(*official, a), a);
  addProductMeta(checkedProduct(building.state, &changed, NameScreen::Apply), out);
}

bool soundProduct(const State& state, const Json& record) {
  return passesAgain([&] { return checkedProduct(state, &record, NameScreen::Skip); }, record);
}

void recordProduct(State& state, const Json& record, const AppliedEvent& event) {
  std::string_view sku = jsonText(record["sku"]);
  auto it = state.products.find(sku);
  if (it == state.products.end()) {
    it = state.products.emplace(std::string(sku), Product{}).first;
    it->second.position = state.catalogueOrder.size();
    state.catalogueOrder.emplace_back(sku);
  } else {
    unindexBarcodes(state, sku, it->second);
  }
  readRecord(it->second, record);
  notePrice(it->second, event);
  indexBarcodes(state, sku, it->second, record);
  state.lowStock.noteProduct(sku);
}

void requireKnownProduct(const State& state, std::string_view sku) {
  if (!state.products.empty() && state.products.find(sku) == state.products.end())
    throw EngineError("UNKNOWN_PRODUCT", std::string(sku));
}

BaseQty toBaseQty(const State& state, std::string_view sku, const Json& line) {
  int64_t qty = requireInteger(member(line, "qty"), "qty");
  const Json* unit = member(line, "unit");
  if (!unit || unit->IsNull() || (unit->IsString() && unit->GetStringLength() == 0)) return {qty, {}, {}};
  std::string id = unit->IsString() ? std::string(jsonText(*unit)) : canonicalJson(*unit);
  const Pack* pack = unit->IsString() ? packOf(state, sku, id) : nullptr;
  if (!pack) throw EngineError("UNKNOWN_UNIT", std::string(sku) + "/" + id);
  int128 base = int128(qty) * pack->factor;
  // A product beyond the safe range goes to the same check, so it is refused
  // with the same code and label as a quantity given too large.
  bool safe = base >= -MAX_SAFE_INTEGER && base <= MAX_SAFE_INTEGER;
  return {requireInteger(safe ? int64_t(base) : INT64_MAX, "qty"), id, qty};
}

std::vector<std::string> catalog(const State& state) {
  std::vector<std::string> records;
  records.reserve(state.catalogueOrder.size());
  for (const std::string& sku : state.catalogueOrder) records.push_back(state.products.find(sku)->second.record);
  return records;
}

std::optional<std::string> product(const State& state, std::string_view sku) {
  auto it = state.products.find(sku);
  return it == state.products.end() ? std::nullopt : std::optional<std::string>(it->second.record);
}

std::optional<std::string> productByBarcode(const State& state, std::string_view code) {
  const BarcodeOwner* owner = ownerOf(state, code);
  return owner ? product(state, owner->sku) : std::nullopt;
}

std::optional<LookupResult> lookup(const State& state, std::string_view code) {
  const BarcodeOwner* owner = ownerOf(state, code);
  if (!owner) return std::nullopt;
  LookupResult found{state.products.find(owner->sku)->second.record, std::nullopt};
  if (owner->unit) found.unit = packOf(state, owner->sku, *owner->unit)->text;
  return found;
}

std::vector<PriceEntry> priceHistory(const State& state, std::string_view sku) {
  auto it = state.products.find(sku);
  return it == state.products.end() ? std::vector<PriceEntry>{} : it->second.prices;
}

std::optional<int64_t> lastUnitCost(const State& state, std::string_view sku) {
  auto it = state.lastCost.find(sku);
  return it == state.lastCost.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

int eanCheckDigit(std::string_view digits) {
  bool twelveDigits = digits.size() == kEanLength - 1;
  for (char c : digits) twelveDigits = twelveDigits && c >= '0' && c <= '9';
  if (!twelveDigits) throw EngineError("BAD_BARCODE", std::string(digits));
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  return (10 - sum % 10) % 10;
}

std::string nextInternalBarcode(const State& state) {
  const auto& used = state.internalCounters;
  int64_t next = used.empty() ? 1 : *used.rbegin() + 1;
  // A code typed in by hand may take the last counter; numbering then goes
  // on at the lowest free one instead of growing past nine digits.
  if (next > kLastInternalCounter) next = lowestFreeCounter(used);
  std::string counter = std::to_string(next);
  std::string digits = std::string(kInternalPrefix) + std::string(9 - std::min<size_t>(9, counter.size()), '0') + counter;
  return digits + char('0' + eanCheckDigit(digits));
}

Json productRecords(const State& state, JsonAlloc& alloc) {
  Json all(rapidjson::kObjectType);
  for (const auto& [sku, p] : state.products) {
    Json record;
    parseJson(p.record, record, alloc);
    all.AddMember(jsonString(sku, alloc), record, alloc);
  }
  return all;
}

namespace {

constexpr MetaFact kCatalogueFacts[] = {
    {"product", soundProduct, recordProduct},
    // Waste keeps no collection of its own: its stock moves and lines are
    // applied like any event's; the fact stays in the log for the reports.
    {"waste", soundWaste, [](State&, const Json&, const AppliedEvent&) {}},
};

}  // namespace

std::span<const MetaFact> catalogueFacts() { return kCatalogueFacts; }

}  // namespace qv
