// The facts of purchases and purchase returns as the applying step records
// them, their checks for events from anywhere, and the purchase queries.
//
// A fact from another device is checked for exactly the form the building
// steps write, and a return for the references it follows: the purchase,
// line indexes within it, each line once, and never more quantity or value
// than the line has left, so recording never fails and keeps the invariant
// of purchase_records.h. A repeated opId keeps its first purchase, as `seen`
// keeps its first event.
#include <algorithm>
#include <set>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/catalogue/stock.h"
#include "engine/log/meta.h"
#include "engine/purchasing/purchasing.h"

namespace qv {

namespace {

// True only for an int64 that is a safe integer and at least `min`. A null pointer (an absent
// member) fails, so callers need no separate presence check.
bool isInt(const Json* v, int64_t min) {
  return v && v->IsInt64() && isSafeInteger(v->GetInt64()) && v->GetInt64() >= min;
}
// Accepts a non-empty string that equals its own trimmed form, so " ACME" or an all-blank string
// fails. The building step stores the reference trimmed and leaves it out when blank.
bool isTrimmedText(const Json* v) {
  return v && v->IsString() && v->GetStringLength() > 0 && trimBlanks(jsonText(*v)) == jsonText(*v);
}

// Checks one line for exactly the members buyLine writes: sku, qty and value, plus unit and uQty
// together or not at all. A line with unit but no uQty, or with any extra member, fails on the
// count. The final test rounds value × QTY_SCALE / qty half up in 128 bits as (2n + q) / 2q: with
// n = 5 and q = 2 that is 12 / 4 = 3, so 2.5 rounds up.
bool soundPurchaseLine(const Json& line) {
  if (!line.IsObject()) return false;
  const Json* sku = member(line, "sku");
  const Json* qty = member(line, "qty");
  const Json* value = member(line, "value");
  const Json* unit = member(line, "unit");
  const Json* uQty = member(line, "uQty");
  if (line.MemberCount() != (unit ? 5u : 3u) || bool(unit) != bool(uQty)) return false;
  // The open-item sku is refused here as well, as the building step refuses to buy it.
  if (!sku || !sku->IsString() || !isStockSku(jsonText(*sku)) || jsonText(*sku) == OPEN_ITEM_SKU) return false;
  // value may be 0, but qty is at least 1, so the per-unit cost never divides by zero.
  if (!isInt(qty, 1) || !isInt(value, 0)) return false;
  if (unit && (!unit->IsString() || unit->GetStringLength() == 0 || !isInt(uQty, 1))) return false;
  // The last purchase cost is recorded from it, and must be a safe integer.
  return (int128(value->GetInt64()) * QTY_SCALE * 2 + qty->GetInt64()) / (int128(2) * qty->GetInt64()) <=
         MAX_SAFE_INTEGER;
}

// loc, taxRateBp and lines must be present. supplierId and ref each add one to the expected count
// only when present, so any other member makes the count differ. The state is not consulted.
bool soundPurchase(const State&, const Json& v) {
  if (!v.IsObject()) return false;
  const Json* supplier = member(v, "supplierId");
  const Json* ref = member(v, "ref");
  const Json* loc = member(v, "loc");
  const Json* rate = member(v, "taxRateBp");
  const Json* lines = member(v, "lines");
  if (v.MemberCount() != 3u + (supplier ? 1 : 0) + (ref ? 1 : 0)) return false;
  if ((supplier && !isTrimmedText(supplier)) || (ref && !isTrimmedText(ref))) return false;
  if (!loc || !loc->IsString() || !isLocation(jsonText(*loc)) || !isInt(rate, 0)) return false;
  if (!lines || !lines->IsArray() || lines->Empty()) return false;
  return std::all_of(lines->Begin(), lines->End(), soundPurchaseLine);
}

// Assumes soundPurchase passed, so members are read without checks. Each line overwrites its sku's
// last cost, so when two lines share a sku the later line's cost stays. seq is kept because
// supplierRefUsed orders matches by it.
void recordPurchase(State& state, const Json& v, const AppliedEvent& event) {
  Purchase purchase;
  purchase.seq = event.seq;
  if (auto s = textMember(v, "supplierId")) purchase.supplierId = std::string(*s);
  if (auto r = textMember(v, "ref")) purchase.ref = std::string(*r);
  purchase.loc = std::string(jsonText(v["loc"]));
  purchase.taxRateBp = v["taxRateBp"].GetInt64();
  for (const auto& l : v["lines"].GetArray()) {
    PurchaseLine line;
    line.sku = std::string(jsonText(l["sku"]));
    line.qty = l["qty"].GetInt64();
    line.value = l["value"].GetInt64();
    if (auto unit = textMember(l, "unit")) line.unit = std::string(*unit), line.uQty = l["uQty"].GetInt64();
    state.lastCost[line.sku] = mulDivRound(line.value, QTY_SCALE, line.qty);
    purchase.lines.push_back(std::move(line));
  }
  // emplace leaves an existing entry untouched, so a repeated opId keeps its first purchase.
  state.purchases.emplace(std::string(event.opId), std::move(purchase));
}

// A return is checked against the state: its purchase must already be recorded, and each line is
// bounded by what that purchase line has left. For a line of qty 10 with rQty 4, a return qty of 6
// passes and 7 fails. value is bounded the same way by value - rValue.
bool soundPurchaseReturn(const State& state, const Json& v) {
  if (!v.IsObject() || v.MemberCount() != 2) return false;
  auto opId = textMember(v, "purchaseOpId");
  const Json* lines = member(v, "lines");
  if (!opId || !lines || !lines->IsArray() || lines->Empty()) return false;
  auto it = state.purchases.find(*opId);
  if (it == state.purchases.end()) return false;
  const Purchase& purchase = it->second;
  std::set<uint64_t> used;
  for (const auto& line : lines->GetArray()) {
    if (!line.IsObject() || line.MemberCount() != 3) return false;
    const Json* index = member(line, "index");
    const Json* qty = member(line, "qty");
    const Json* value = member(line, "value");
    // IsUint64 rejects negative indexes, and the bound keeps the lookup inside the line list.
    if (!index || !index->IsUint64() || index->GetUint64() >= purchase.lines.size()) return false;
    // The set catches an index named twice in one return, whose quantities would otherwise each be
    // checked alone against the same remainder.
    if (!used.insert(index->GetUint64()).second || !isInt(qty, 1) || !isInt(value, 0)) return false;
    const PurchaseLine& bought = purchase.lines[index->GetUint64()];
    if (qty->GetInt64() > bought.qty - bought.rQty || value->GetInt64() > bought.value - bought.rValue) return false;
  }
  return true;
}

// Relies on soundPurchaseReturn having found the purchase, so find is not compared with end. Each
// quantity and value was at most what remained, so rQty never passes qty and rValue never passes
// value.
void recordPurchaseReturn(State& state, const Json& v, const AppliedEvent&) {
  Purchase& purchase = state.purchases.find(jsonText(v["purchaseOpId"]))->second;
  for (const auto& line : v["lines"].GetArray()) {
    PurchaseLine& bought = purchase.lines[line["index"].GetUint64()];
    bought.rQty += line["qty"].GetInt64();
    bought.rValue += line["value"].GetInt64();
  }
}

constexpr MetaFact kPurchasingFacts[] = {
    {"purchase", soundPurchase, recordPurchase},
    {"purchaseReturn", soundPurchaseReturn, recordPurchaseReturn},
};


// The record has the fact's members plus the rQty and rValue counters. supplierId, ref, unit and
// uQty appear only when the purchase has them.
Json purchaseRecord(const Purchase& purchase, JsonAlloc& a) {
  Json record(rapidjson::kObjectType);
  if (purchase.supplierId) record.AddMember("supplierId", jsonString(*purchase.supplierId, a), a);
  if (purchase.ref) record.AddMember("ref", jsonString(*purchase.ref, a), a);
  record.AddMember("loc", jsonString(purchase.loc, a), a).AddMember("taxRateBp", Json(purchase.taxRateBp), a);
  Json lines(rapidjson::kArrayType);
  for (const PurchaseLine& l : purchase.lines) {
    Json line(rapidjson::kObjectType);
    line.AddMember("sku", jsonString(l.sku, a), a).AddMember("qty", Json(l.qty), a).AddMember("value", Json(l.value), a);
    if (l.unit) line.AddMember("unit", jsonString(*l.unit, a), a).AddMember("uQty", Json(*l.uQty), a);
    line.AddMember("rQty", Json(l.rQty), a).AddMember("rValue", Json(l.rValue), a);
    lines.PushBack(line, a);
  }
  record.AddMember("lines", lines, a);
  return record;
}

}  // namespace

std::span<const MetaFact> purchasingFacts() { return kPurchasingFacts; }

// An unknown opId gives nullopt. The local document only supplies the allocator for the temporary
// record, which is turned into text before it goes out of scope.
std::optional<std::string> purchaseInfo(const State& state, std::string_view opId) {
  auto it = state.purchases.find(opId);
  if (it == state.purchases.end()) return std::nullopt;
  rapidjson::Document doc;
  return canonicalJson(purchaseRecord(it->second, doc.GetAllocator()));
}

std::optional<std::string> supplierRefUsed(const State& state, std::string_view supplierId, std::string_view ref) {
  std::string_view wanted = trimBlanks(ref);
  // An all-blank reference matches nothing.
  if (wanted.empty()) return std::nullopt;
  // The first purchase in log order: opIds do not sort by time, so the
  // earliest match is the one of lowest seq.
  std::optional<std::string> found;
  // foundSeq is read only once found is set, so its starting 0 never decides a match.
  int64_t foundSeq = 0;
  for (const auto& [opId, purchase] : state.purchases) {
    // An empty optional ref compares unequal to any text, so purchases without a reference are
    // skipped. Both the wanted ref and the supplier are trimmed before comparing.
    if (purchase.ref != wanted || purchase.supplierId.value_or("") != trimBlanks(supplierId)) continue;
    if (!found || purchase.seq < foundSeq) found = opId, foundSeq = purchase.seq;
  }
  return found;
}

// Adds one member per purchase, keyed by opId, each in the form purchaseInfo shows.
Json purchaseRecords(const State& state, JsonAlloc& alloc) {
  Json records(rapidjson::kObjectType);
  for (const auto& [opId, purchase] : state.purchases) records.AddMember(jsonString(opId, alloc), purchaseRecord(purchase, alloc), alloc);
  return records;
}

}  // namespace qv
