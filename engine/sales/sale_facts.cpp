// The facts of sales and returns as the applying step records them, their
// checks for events from anywhere, the open-item groups, and the snapshot's
// form of the sales.
//
// A fact that arrives from another device is checked for exactly the form a
// building step writes (members, types, ranges) and for the references the
// recorder follows (the returned sale and its lines, the linked return,
// sale, ticket or quote), so recording never fails and keeps the invariants
// of sale_records.h: a return can never take a line's counters past the
// line. A repeated opId keeps its first sale, as `seen` keeps its first event.
//
// A sale is kept as a view of its sealed event; `soldSale` reads it back.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/catalogue/stock.h"
#include "engine/customers/links.h"
#include "engine/sales/sales.h"
#include "engine/sales/sales_parts.h"

namespace qv {

namespace {

bool isInt(const Json& v, int64_t min) { return v.IsInt64() && isSafeInteger(v.GetInt64()) && v.GetInt64() >= min; }
bool isText(const Json& v) { return v.IsString() && v.GetStringLength() > 0; }
bool isTrimmedText(const Json& v) { return isText(v) && trimBlanks(jsonText(v)) == jsonText(v); }

bool soundOfferTaken(const Json& v) {
  if (!v.IsObject() || v.MemberCount() != 2) return false;
  const Json* id = member(v, "id");
  const Json* amount = member(v, "amount");
  return id && id->IsString() && amount && isInt(*amount, 1);
}

bool soundMods(const Json& v) {
  if (!v.IsArray() || v.Empty()) return false;
  return std::all_of(v.Begin(), v.End(), [](const Json& id) { return id.IsString(); });
}

bool soundLineMember(std::string_view name, const Json& v) {
  if (name == "sku") return isText(v) && (jsonText(v) == OPEN_ITEM_SKU || isStockSku(jsonText(v)));
  if (name == "qty" || name == "uQty" || name == "coupon") return isInt(v, 1);
  if (name == "net" || name == "tax" || name == "cost") return isInt(v, 0);
  if (name == "unit") return isText(v);
  if (name == "name") return isTrimmedText(v);
  if (name == "offer") return soundOfferTaken(v);
  if (name == "mods") return soundMods(v);
  if (name == "made") return v.IsTrue();
  if (name == "note") return isText(v) && keptNote(jsonText(v)) == jsonText(v);
  return false;
}

bool soundSaleLine(const Json& line) {
  if (!line.IsObject()) return false;
  for (auto m = line.MemberBegin(); m != line.MemberEnd(); ++m)
    if (!soundLineMember(jsonText(m->name), m->value)) return false;
  for (const char* required : {"sku", "qty", "net", "tax", "cost"})
    if (!line.HasMember(required)) return false;
  return line.HasMember("unit") == line.HasMember("uQty");
}

bool soundSale(const State& state, const Json& sale) {
  if (!sale.IsObject()) return false;
  const Json* loc = member(sale, "loc");
  const Json* customer = member(sale, "customerId");
  const Json* ticket = member(sale, "ticketId");
  const Json* lines = member(sale, "lines");
  size_t members = 2 + (customer ? 1 : 0) + (ticket ? 1 : 0);
  if (sale.MemberCount() != members || !loc || !loc->IsString() || !lines || !lines->IsArray() || lines->Empty())
    return false;
  if (customer && !isTrimmedText(*customer)) return false;
  if (ticket) {
    auto link = ticket->IsString() ? ticketFor(state, jsonText(*ticket)) : std::nullopt;
    if (!link || link->closed) return false;
  }
  return std::all_of(lines->Begin(), lines->End(), soundSaleLine);
}

std::optional<std::string> optionalText(const Json& object, std::string_view key) {
  auto v = textMember(object, key);
  return v ? std::optional<std::string>(*v) : std::nullopt;
}

// A line of `meta.sale` as sealed (already checked to be sound).
SoldLine soldLine(const Json& l) {
  SoldLine line;
  line.sku = jsonText(l["sku"]);
  line.amounts.qty = l["qty"].GetInt64();
  line.amounts.net = l["net"].GetInt64();
  line.amounts.tax = l["tax"].GetInt64();
  line.amounts.cost = l["cost"].GetInt64();
  line.unit = optionalText(l, "unit");
  if (line.unit) line.uQty = l["uQty"].GetInt64();
  line.name = optionalText(l, "name");
  line.restockable = !l.HasMember("made") && !l.HasMember("mods");
  return line;
}

// Read from the sealed line itself: most lines are no open item, and
// building their texts on every replayed sale would cost for nothing.
void noteOpenItem(OpenItems& items, const Json& line) {
  auto name = textMember(line, "name");
  if (jsonText(line["sku"]) != OPEN_ITEM_SKU || !name) return;
  int64_t qty = line["qty"].GetInt64();
  int64_t price = mulDivRound(line["net"].GetInt64(), QTY_SCALE, qty);
  auto [it, added] = items.index.try_emplace({std::string(*name), price}, items.groups.size());
  if (added) items.groups.push_back({std::string(*name), price, 0, 0});
  OpenItemGroup& group = items.groups[it->second];
  group.count += 1;
  // Quantities of one name and price add up; a sum past the safe range
  // stops there instead of wrapping.
  group.qty = std::min<int64_t>(MAX_SAFE_INTEGER, group.qty + qty);
}

void recordSale(State& state, const Json& value, const AppliedEvent& event) {
  auto [it, added] = state.sales.try_emplace(std::string(event.opId));
  if (!added) return;
  Sale& sale = it->second;
  sale.event = event.text;
  sale.customerId = optionalText(value, "customerId");
  for (const auto& l : value["lines"].GetArray()) noteOpenItem(state.openItems, l);
  if (auto ticket = textMember(value, "ticketId")) settleTicket(state, *ticket, event.opId);
}

bool soundReturnedLine(const SoldSale& sale, const Json& line, std::unordered_set<int64_t>& named) {
  if (!line.IsObject() || line.MemberCount() != 5) return false;
  const Json* index = member(line, "index");
  const Json* qty = member(line, "qty");
  const Json* net = member(line, "net");
  const Json* tax = member(line, "tax");
  const Json* cost = member(line, "cost");
  if (!index || !isInt(*index, 0) || uint64_t(index->GetInt64()) >= sale.lines.size() ||
      !named.insert(index->GetInt64()).second)
    return false;
  if (!qty || !isInt(*qty, 1) || !net || !isInt(*net, 0) || !tax || !isInt(*tax, 0) || !cost || !isInt(*cost, 0))
    return false;
  const SaleLine& sold = sale.lines[size_t(index->GetInt64())].amounts;
  return qty->GetInt64() <= sold.qty - sold.rQty && net->GetInt64() <= sold.net - sold.rNet &&
         tax->GetInt64() <= sold.tax - sold.rTax && cost->GetInt64() <= sold.cost - sold.rCost;
}

bool soundReturns(const State& state, const Json& value) {
  if (!value.IsObject() || value.MemberCount() != 2) return false;
  auto saleOpId = textMember(value, "saleOpId");
  const Json* lines = member(value, "lines");
  const Sale* sale = saleOpId ? findSale(state, *saleOpId) : nullptr;
  if (!sale || !lines || !lines->IsArray() || lines->Empty()) return false;
  SoldSale sold = soldSale(*sale);
  std::unordered_set<int64_t> named;
  return std::all_of(lines->Begin(), lines->End(),
                     [&](const Json& line) { return soundReturnedLine(sold, line, named); });
}

void recordReturns(State& state, const Json& value, const AppliedEvent& event) {
  Sale& sale = state.sales.find(jsonText(value["saleOpId"]))->second;
  if (sale.lines.empty())
    for (const auto& line : soldSale(sale).lines) sale.lines.push_back(line.amounts);
  for (const auto& r : value["lines"].GetArray()) {
    SaleLine& line = sale.lines[size_t(r["index"].GetInt64())];
    line.rQty += r["qty"].GetInt64();
    line.rNet += r["net"].GetInt64();
    line.rTax += r["tax"].GetInt64();
    line.rCost += r["cost"].GetInt64();
  }
  state.saleReturns.emplace(event.opId);
}

bool soundExchangeOf(const State& state, const Json& v) { return v.IsString() && state.saleReturns.count(jsonText(v)); }
bool soundExchangeFor(const State& state, const Json& v) { return v.IsString() && findSale(state, jsonText(v)); }

bool soundQuoteUse(const State& state, const Json& v) {
  auto quote = v.IsString() ? quoteFor(state, jsonText(v)) : std::nullopt;
  return quote && !quote->used;
}

// Runs after soundQuoteUse, so the quote is there.
bool quoteStillValid(const State& state, const Json& v, const FactSource& source) {
  return quoteFor(state, jsonText(v))->validUntil >= source.date;
}

void recordNothing(State&, const Json&, const AppliedEvent&) {}

// Exchanges keep no collection: the link stays in the log for the reports.
constexpr MetaFact kSaleFacts[] = {
    {"sale", soundSale, recordSale},
    {"returns", soundReturns, recordReturns},
    {"exchangeOf", soundExchangeOf, recordNothing},
    {"exchangeFor", soundExchangeFor, recordNothing},
    {"quoteUsed", soundQuoteUse, [](State& s, const Json& v, const AppliedEvent&) { useQuote(s, jsonText(v)); },
     quoteStillValid},
};

Json optionalJson(const std::optional<std::string>& v, JsonAlloc& a) { return v ? jsonString(*v, a) : Json(); }

Json saleRecord(const SoldSale& sale, JsonAlloc& a) {
  Json record(rapidjson::kObjectType);
  record.AddMember("loc", jsonString(sale.loc, a), a);
  if (sale.customerId) record.AddMember("customerId", optionalJson(sale.customerId, a), a);
  if (sale.ticketId) record.AddMember("ticketId", optionalJson(sale.ticketId, a), a);
  Json lines(rapidjson::kArrayType);
  for (const auto& l : sale.lines) {
    const SaleLine& m = l.amounts;
    Json line(rapidjson::kObjectType);
    line.AddMember("sku", jsonString(l.sku, a), a)
        .AddMember("qty", Json(m.qty), a)
        .AddMember("net", Json(m.net), a)
        .AddMember("tax", Json(m.tax), a)
        .AddMember("cost", Json(m.cost), a)
        .AddMember("rQty", Json(m.rQty), a)
        .AddMember("rNet", Json(m.rNet), a)
        .AddMember("rTax", Json(m.rTax), a)
        .AddMember("rCost", Json(m.rCost), a);
    if (l.unit) line.AddMember("unit", optionalJson(l.unit, a), a).AddMember("uQty", Json(*l.uQty), a);
    if (l.name) line.AddMember("name", optionalJson(l.name, a), a);
    if (!l.restockable) line.AddMember("restockable", Json(false), a);
    lines.PushBack(line, a);
  }
  record.AddMember("lines", lines, a);
  return record;
}

}  // namespace

std::span<const MetaFact> salesFacts() {
  static const std::vector<MetaFact> all = [] {
    std::vector<MetaFact> facts(std::begin(kSaleFacts), std::end(kSaleFacts));
    for (auto area : {offerFacts(), couponFacts(), giftFacts()}) facts.insert(facts.end(), area.begin(), area.end());
    return facts;
  }();
  return all;
}

Json saleRecords(const State& state, JsonAlloc& alloc) {
  Json all(rapidjson::kObjectType);
  for (const auto& [opId, sale] : state.sales)
    all.AddMember(jsonString(opId, alloc), saleRecord(soldSale(sale), alloc), alloc);
  return all;
}

// The event was sealed or checked sound when the sale was recorded, so its
// members are there and of their form.
SoldSale soldSale(const Sale& sale) {
  JsonAlloc alloc;
  Json event;
  parseJson(sale.event, event, alloc);
  const Json& value = event["meta"]["sale"];
  SoldSale sold;
  sold.loc = jsonText(value["loc"]);
  sold.customerId = sale.customerId;
  sold.ticketId = optionalText(value, "ticketId");
  for (const auto& l : value["lines"].GetArray()) sold.lines.push_back(soldLine(l));
  for (size_t i = 0; i < sale.lines.size(); ++i) sold.lines[i].amounts = sale.lines[i];
  return sold;
}

std::vector<OpenItemSuggestion> openItemSuggestions(const State& state, int64_t minCount) {
  std::vector<const OpenItemGroup*> often;
  for (const auto& group : state.openItems.groups)
    if (group.count >= minCount) often.push_back(&group);
  if (often.empty()) return {};
  // Product names are read only when some group qualifies.
  std::unordered_set<std::string> names;
  JsonAlloc alloc;
  for (const auto& [sku, product] : state.products) {
    alloc.Clear();
    Json record;
    parseJson(product.record, record, alloc);
    names.emplace(textMember(record, "name").value_or(""));
  }
  std::vector<OpenItemSuggestion> suggestions;
  for (const OpenItemGroup* g : often)
    if (!names.count(g->name)) suggestions.push_back({g->name, g->price, g->count, g->qty});
  std::stable_sort(suggestions.begin(), suggestions.end(),
                   [](const OpenItemSuggestion& a, const OpenItemSuggestion& b) { return a.count > b.count; });
  return suggestions;
}

}  // namespace qv
