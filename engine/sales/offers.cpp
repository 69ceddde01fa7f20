// Automatic offers: "offerUpsert" and the choice of the best offer for a
// sale line.
//
// An offer names one product or one category. The book keeps, per product
// and per category, the positions (order of first creation) of the offers
// that name it, sorted; the best offer for a line merges the two short lists
// of its product and its category, so the cost follows the offers that could
// apply, never every offer ever made. Ties go to the earliest created: a
// later offer wins only with a strictly higher amount.
//
// A record from another device goes through the same check and must come
// out unchanged, so the index only ever holds sound offers of known products.
#include <algorithm>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/log/meta.h"
#include "engine/sales/sales.h"
#include "engine/sales/sales_parts.h"

namespace qv {

namespace {

// Detail text for a refused offer that names both a product and a category, names neither, or
// gives a category that is not text.
constexpr std::string_view kOneTarget = "one product or one category";

bool isKind(std::string_view kind) { return kind == "pct" || kind == "amount" || kind == "bogo"; }

// Checks a given offer and rebuilds it with a fixed member set and order: id, name, kind, value,
// then sku or category, buy and free for bogo only, then from, to and active. Any fault throws, so
// no partial record is returned.
rapidjson::Document checkedOffer(const State& state, const Json* given) {
  if (!given || !given->IsObject()) throw EngineError("BAD_OFFER");
  std::string_view id = trimBlanks(textMember(*given, "id").value_or(""));
  std::string_view name = trimBlanks(textMember(*given, "name").value_or(""));
  std::string_view kind = textMember(*given, "kind").value_or("");
  auto from = textMember(*given, "from"), to = textMember(*given, "to");
  // Blank id or name after trimming is refused, and so is a `to` that sorts before `from`; `from`
  // may equal `to` for a one-day offer.
  if (id.empty() || name.empty() || !isKind(kind) || !from || !isDay(*from) || !to || !isDay(*to) || *to < *from)
    throw EngineError("BAD_OFFER");
  const Json* sku = member(*given, "sku");
  const Json* category = member(*given, "category");
  // Equal answers mean both targets are given or neither is; either way it is refused.
  if (isGiven(sku) == isGiven(category)) throw EngineError("BAD_OFFER", std::string(kOneTarget));
  if (isGiven(sku) && !(sku->IsString() && state.products.count(jsonText(*sku))))
    throw EngineError("UNKNOWN_PRODUCT", sku->IsString() ? std::string(jsonText(*sku)) : canonicalJson(*sku));
  if (isGiven(category) && !category->IsString()) throw EngineError("BAD_OFFER", std::string(kOneTarget));

  int64_t value = 0;
  std::optional<int64_t> buy, free;
  // A bogo offer needs whole counts of at least one for buy and free, and its value stays 0. The
  // other kinds need a positive value, and pct may not exceed BP_SCALE, the whole base value.
  if (kind == "bogo") {
    buy = wholeAtLeastOne(member(*given, "buy"));
    free = wholeAtLeastOne(member(*given, "free"));
    if (!buy || !free) throw EngineError("BAD_OFFER");
  } else {
    value = requirePositive(member(*given, "value"), "value");
    if (kind == "pct" && value > BP_SCALE) throw EngineError("BAD_OFFER");
  }

  rapidjson::Document record(rapidjson::kObjectType);
  JsonAlloc& a = record.GetAllocator();
  record.AddMember("id", jsonString(id, a), a)
      .AddMember("name", jsonString(name, a), a)
      .AddMember("kind", jsonString(kind, a), a)
      .AddMember("value", Json(value), a);
  if (isGiven(sku)) record.AddMember("sku", Json(*sku, a), a);
  else record.AddMember("category", Json(*category, a), a);
  if (buy) record.AddMember("buy", Json(*buy), a).AddMember("free", Json(*free), a);
  const Json* active = member(*given, "active");
  record.AddMember("from", jsonString(*from, a), a)
      .AddMember("to", jsonString(*to, a), a)
      .AddMember("active", Json(!(active && active->IsFalse())), a);
  return record;
}

// Uses operator[], so a target with no list yet gets an empty one. The record holds exactly one
// target, so one of the two optionals is set.
std::vector<size_t>& listOf(OfferBook& book, const Offer& offer) {
  return offer.sku ? book.bySku[*offer.sku] : book.byCategory[*offer.category];
}

// Expects `offer.order` to be in the list; it must run before the offer's fields are overwritten,
// because an update may move the offer to another target.
void unindex(OfferBook& book, const Offer& offer) {
  auto& list = listOf(book, offer);
  list.erase(std::lower_bound(list.begin(), list.end(), offer.order));
}

void index(OfferBook& book, const Offer& offer) {
  auto& list = listOf(book, offer);
  // Inserting at the lower bound keeps each list sorted by creation order, which the merge in
  // bestOffer relies on.
  list.insert(std::lower_bound(list.begin(), list.end(), offer.order), offer.order);
}

bool soundOffer(const State& state, const Json& value) {
  return passesAgain([&] { return checkedOffer(state, &value); }, value);
}

std::optional<std::string> optionalText(const Json& record, std::string_view key) {
  auto v = textMember(record, key);
  return v ? std::optional<std::string>(*v) : std::nullopt;
}

void recordOffer(State& state, const Json& record, const AppliedEvent&) {
  OfferBook& book = state.offers;
  std::string_view id = jsonText(record["id"]);
  auto it = book.byId.find(id);
  if (it == book.byId.end()) {
    it = book.byId.emplace(std::string(id), Offer{}).first;
    // A new id takes the count of ids created so far (0, 1, 2, ...). An update keeps its order and
    // so keeps its place in ties.
    it->second.order = book.created.size();
    book.created.emplace_back(id);
  } else {
    unindex(book, it->second);
  }
  Offer& offer = it->second;
  offer.record = canonicalJson(record);
  offer.name = jsonText(record["name"]);
  offer.kind = jsonText(record["kind"]);
  offer.value = record["value"].GetInt64();
  // Non-bogo records carry no buy or free, so both stay 0.
  offer.buy = record.HasMember("buy") ? record["buy"].GetInt64() : 0;
  offer.free = record.HasMember("free") ? record["free"].GetInt64() : 0;
  offer.sku = optionalText(record, "sku");
  offer.category = optionalText(record, "category");
  offer.from = jsonText(record["from"]);
  offer.to = jsonText(record["to"]);
  offer.active = record["active"].GetBool();
  index(book, offer);
}

// For pct, a value of BP_SCALE takes the whole base value. For amount, the value applies per base
// unit and is capped at the base value.
int64_t offerAmount(const Offer& offer, int64_t baseValue, int64_t baseQty) {
  if (offer.kind == "pct") return mulDivRound(baseValue, offer.value, BP_SCALE);
  if (offer.kind == "amount") return std::min(baseValue, mulDivRound(offer.value, baseQty, QTY_SCALE));
  if (baseQty == 0) return 0;
  int64_t whole = baseQty / QTY_SCALE;
  // Only whole units count. With 7000 thousandths, buy 2 and free 1: 7 whole units make 2 full
  // groups, so 2 units are free, and a base value of 700 gives 700 × 2000 / 7000 = 200.
  int64_t freeUnits = whole / (offer.buy + offer.free) * offer.free;
  return std::min(baseValue, mulDivRound(baseValue, freeUnits * QTY_SCALE, baseQty));
}

// Looks up without inserting, so a query never adds entries to the const book.
const std::vector<size_t>* listAt(const std::map<std::string, std::vector<size_t>, std::less<>>& lists,
                                  std::string_view key) {
  auto it = lists.find(key);
  return it == lists.end() ? nullptr : &it->second;
}

constexpr MetaFact kOfferFacts[] = {{"offer", soundOffer, recordOffer}};

}  // namespace

void buildOfferUpsert(Building& building, const Json& command, Built& out) {
  rapidjson::Document record = checkedOffer(building.state, member(command, "offer"));
  out.meta.AddMember("offer", Json(record, out.meta.GetAllocator()), out.meta.GetAllocator());
}

std::optional<OfferChoice> bestOffer(const State& state, std::string_view sku, std::string_view category,
                                     int64_t baseQty, int64_t unitPrice, int64_t lineQty, std::string_view day) {
  const OfferBook& book = state.offers;
  static const std::vector<size_t> none;
  const auto* bySku = listAt(book.bySku, sku);
  const auto* byCategory = listAt(book.byCategory, category);
  const auto& a = bySku ? *bySku : none;
  const auto& b = byCategory ? *byCategory : none;
  if (a.empty() && b.empty()) return std::nullopt;
  // The base value comes from the unit price and the line's own quantity, while offerAmount also
  // gets the base quantity.
  int64_t baseValue = mulDivRound(unitPrice, lineQty, QTY_SCALE);
  const Offer* best = nullptr;
  const std::string* bestId = nullptr;
  int64_t bestAmount = 0;
  // Both lists are sorted by creation; merging keeps ties to the earliest.
  for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
    // A bySku entry is taken when the category list is used up or its front is smaller. An offer
    // sits in only one list, so the two fronts are never equal.
    size_t order = j == b.size() || (i < a.size() && a[i] < b[j]) ? a[i++] : b[j++];
    const std::string& id = book.created[order];
    const Offer& offer = book.byId.find(id)->second;
    // The day must fall between `from` and `to`, both ends included, compared as text.
    if (!offer.active || day < offer.from || day > offer.to) continue;
    int64_t amount = offerAmount(offer, baseValue, baseQty);
    // The strict comparison keeps the earliest offer on ties. Because bestAmount starts at 0, an
    // offer worth 0 is never chosen.
    if (amount > bestAmount) best = &offer, bestId = &id, bestAmount = amount;
  }
  if (!best) return std::nullopt;
  return OfferChoice{*bestId, best->name, bestAmount};
}

std::vector<std::string> offers(const State& state) {
  std::vector<std::string> records;
  records.reserve(state.offers.created.size());
  // Records come out in creation order, as stored canonical text.
  for (const std::string& id : state.offers.created) records.push_back(state.offers.byId.find(id)->second.record);
  return records;
}

Json offerRecords(const State& state, JsonAlloc& alloc) {
  Json all(rapidjson::kObjectType);
  for (const auto& [id, offer] : state.offers.byId) {
    Json record;
    // Each stored canonical text is parsed back into JSON under the caller's allocator, keyed by
    // offer id.
    parseJson(offer.record, record, alloc);
    all.AddMember(jsonString(id, alloc), record, alloc);
  }
  return all;
}

std::span<const MetaFact> offerFacts() { return kOfferFacts; }

}  // namespace qv
