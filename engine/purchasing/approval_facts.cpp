// The facts of rules, requests, approvals, quotes, orders and order
// receipts as the applying step records them, their checks for events from
// anywhere, the order receipt of a purchase, and the approval queries.
//
// A fact from another device is checked for the form the building steps
// write and for what its recorder follows: a known request, a request still
// waiting for an approval, quote lines matching the request's lines, totals
// that add up, an order of an approved and unordered request, and receipts
// that stay within the requested quantities. Who signed an approval is the
// event's own `by`, which the recorder copies into the step.
#include <algorithm>
#include <set>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/books/accounts.h"
#include "engine/purchasing/approvals.h"
#include "engine/purchasing/purchasing.h"
#include "engine/staff/staff.h"

namespace qv {

namespace {

// Null when the id is unknown; the checks below treat that as an unsound fact.
const PurchaseRequest* findRequest(const State& state, std::string_view id) {
  auto it = state.requests.find(id);
  return it == state.requests.end() ? nullptr : &it->second;
}

// Adds every request line of the sku, so a sku listed twice counts both; zero means the sku is not
// on the request.
int64_t requestedQty(const PurchaseRequest& request, std::string_view sku) {
  int64_t qty = 0;
  for (const auto& l : request.lines)
    if (l.sku == sku) qty += l.qty;
  return qty;
}

// The agreed cost of one base unit of `sku`: the order supplier's quote, or
// the request's own unit cost when that supplier quoted none.
int64_t agreedCost(const PurchaseRequest& request, std::string_view supplier, std::string_view sku) {
  // A receipt's costDiff is measured against this, so an order from a supplier that never quoted
  // compares with the request's own cost.
  for (const auto& quote : request.quotes)
    if (quote.supplierId == supplier)
      for (const auto& l : quote.lines)
        if (l.sku == sku) return l.unitCost;
  for (const auto& l : request.lines)
    if (l.sku == sku) return l.unitCost;
  // Reached only for a sku on neither that supplier's quote nor the request.
  return 0;
}

// Reads lines soundLines has already passed; quote lines carry no qty and get 0 here, which
// recordQuote then overwrites from the request.
std::vector<RequestLine> readLines(const Json& lines) {
  std::vector<RequestLine> kept;
  for (const auto& l : lines.GetArray()) {
    const Json* qty = member(l, "qty");
    kept.push_back({std::string(jsonText(l["sku"])), qty ? qty->GetInt64() : 0, l["unitCost"].GetInt64()});
  }
  return kept;
}

// withQty selects the request form {sku, qty, unitCost} over the quote form {sku, unitCost}; an
// extra member, a qty below one or a negative cost makes the whole list unsound.
bool soundLines(const Json* lines, bool withQty) {
  if (!lines || !lines->IsArray() || lines->Empty()) return false;
  return std::all_of(lines->Begin(), lines->End(), [&](const Json& l) {
    return l.IsObject() && l.MemberCount() == (withQty ? 3u : 2u) && isTrimmedText(member(l, "sku")) &&
           (!withQty || isWholeAtLeast(member(l, "qty"), 1)) && isWholeAtLeast(member(l, "unitCost"), 0);
  });
}

// Sum of unit cost x requested qty over the lines, or -1 beyond the safe range.
int64_t totalOf(const std::vector<RequestLine>& lines, const std::vector<RequestLine>& quantities) {
  // Each line is rounded half up on its own: unitCost 3 at qty 1.5 x QTY_SCALE gives (9 x
  // QTY_SCALE + QTY_SCALE) / (2 x QTY_SCALE) = 5; int128 keeps the products from overflowing, and
  // lines and quantities pair by index, so they must be the same length.
  int128 total = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    total += (int128(lines[i].unitCost) * quantities[i].qty * 2 + QTY_SCALE) / (2 * QTY_SCALE);
  return total > MAX_SAFE_INTEGER ? -1 : int64_t(total);
}

// A rule fact has exactly id, kind, min, chain and active; kind must be purchase and active a
// boolean.
bool soundRule(const State& state, const Json& v) {
  const Json* chain = member(v, "chain");
  auto id = v.IsObject() ? textMember(v, "id") : std::nullopt;
  if (!id || id->empty() || v.MemberCount() != 5 || textMember(v, "kind") != "purchase" ||
      !isWholeAtLeast(member(v, "min"), 0) ||
      !member(v, "active") || !member(v, "active")->IsBool() || !chain || !chain->IsArray() || chain->Empty())
    return false;
  // Each approver must be owner or a known staff member, and seen refuses a name repeated in the
  // chain.
  std::set<std::string_view> seen;
  return std::all_of(chain->Begin(), chain->End(), [&](const Json& approver) {
    return approver.IsString() && (jsonText(approver) == "owner" || state.staff.count(jsonText(approver))) &&
           seen.insert(jsonText(approver)).second;
  });
}

void recordRule(State& state, const Json& v, const AppliedEvent& event) {
  std::string id(jsonText(v["id"]));
  ApprovalRule rule;
  auto earlier = state.rules.find(id);
  rule.seq = earlier == state.rules.end() ? event.seq : earlier->second.seq;  // a replaced rule keeps its age
  rule.id = id;
  rule.min = v["min"].GetInt64();
  for (const auto& approver : v["chain"].GetArray()) rule.chain.emplace_back(jsonText(approver));
  rule.active = v["active"].GetBool();
  // Assignment replaces a rule of the same id whole, so an edit can also deactivate it or change
  // its chain.
  state.rules[id] = std::move(rule);
}

bool soundRequest(const State& state, const Json& v) {
  if (!v.IsObject()) return false;
  auto id = textMember(v, "id");
  const Json* reason = member(v, "reason");
  const Json* lines = member(v, "lines");
  const Json* total = member(v, "total");
  // Four members, or five with a reason; an id already recorded is refused, so each request is
  // recorded once.
  if (v.MemberCount() != 4u + (reason ? 1 : 0) || !id || id->empty() || state.requests.count(*id)) return false;
  if (!textMember(v, "loc") || (reason && !isTrimmedText(reason)) || !soundLines(lines, true)) return false;
  auto kept = readLines(*lines);
  // The stated total must equal the one recomputed from the request's own quantities.
  return isWholeAtLeast(total, 0) && totalOf(kept, kept) == total->GetInt64();
}

// Who asked and on what day come from the event, not from the fact.
void recordRequest(State& state, const Json& v, const AppliedEvent& event) {
  PurchaseRequest request;
  request.id = std::string(jsonText(v["id"]));
  request.loc = std::string(jsonText(v["loc"]));
  request.by = std::string(event.by);
  request.date = std::string(event.date);
  request.lines = readLines(v["lines"]);
  if (auto reason = textMember(v, "reason")) request.reason = std::string(*reason);
  request.total = v["total"].GetInt64();
  state.requests.emplace(request.id, std::move(request));
}

bool soundApproval(const State& state, const Json& v) {
  if (!v.IsObject()) return false;
  auto target = textMember(v, "target");
  const Json* ok = member(v, "ok");
  const Json* reason = member(v, "reason");
  const PurchaseRequest* request = target ? findRequest(state, *target) : nullptr;
  if (v.MemberCount() != 2u + (reason ? 1 : 0) || !request || !ok || !ok->IsBool()) return false;
  // A rejection must carry a reason; an approval may.
  if ((reason && !isTrimmedText(reason)) || (!ok->GetBool() && !reason)) return false;
  // Only a waiting request takes a step, so a step after a rejection or after the last approver is
  // refused.
  return requestStateOf(state, *request).state == "waiting";
}

// Runs after soundApproval, so the request is there and waiting.
bool approversTurn(const State& state, const Json& v, const FactSource& source) {
  // The signer must be the next approver of the chain as it stands now, chosen from the current
  // rules.
  return requestStateOf(state, *findRequest(state, jsonText(v["target"]))).next == source.by;
}

// Signer and date come from the event, so ok and the optional reason are all the fact adds.
void recordApproval(State& state, const Json& v, const AppliedEvent& event) {
  ApprovalStep step{std::string(event.by), std::string(event.date), v["ok"].GetBool(), std::nullopt};
  if (auto reason = textMember(v, "reason")) step.reason = std::string(*reason);
  state.requests.find(jsonText(v["target"]))->second.steps.push_back(std::move(step));
}

bool soundQuote(const State& state, const Json& v) {
  if (!v.IsObject()) return false;
  auto requestId = textMember(v, "requestId");
  const PurchaseRequest* request = requestId ? findRequest(state, *requestId) : nullptr;
  const Json* days = member(v, "days");
  const Json* lines = member(v, "lines");
  const Json* total = member(v, "total");
  // Four members, or five with days: requestId, supplierId, lines and total.
  if (v.MemberCount() != 4u + (days ? 1 : 0) || !request || !isTrimmedText(member(v, "supplierId"))) return false;
  // One quote line per request line, each without qty.
  if ((days && !isWholeAtLeast(days, 0)) || !soundLines(lines, false) || lines->Size() != request->lines.size())
    return false;
  auto quoted = readLines(*lines);
  // Quote lines must name the request's skus in the same order, since totals and quantities pair
  // them by index.
  for (size_t i = 0; i < quoted.size(); ++i)
    if (quoted[i].sku != request->lines[i].sku) return false;
  // The total prices the request's quantities at the quoted costs.
  return isWholeAtLeast(total, 0) && totalOf(quoted, request->lines) == total->GetInt64();
}

void recordQuote(State& state, const Json& v, const AppliedEvent&) {
  PurchaseRequest& request = state.requests.find(jsonText(v["requestId"]))->second;
  SupplierQuote quote{std::string(jsonText(v["supplierId"])), readLines(v["lines"]), v["total"].GetInt64(),
                      std::nullopt};
  // Quantities come from the request line at the same index, since quote lines carry none.
  for (size_t i = 0; i < quote.lines.size(); ++i) quote.lines[i].qty = request.lines[i].qty;
  if (const Json* days = member(v, "days")) quote.days = days->GetInt64();
  // A second quote from the same supplier replaces the first in place, keeping its position in the
  // list.
  auto same = std::find_if(request.quotes.begin(), request.quotes.end(),
                           [&](const SupplierQuote& q) { return q.supplierId == quote.supplierId; });
  if (same != request.quotes.end()) *same = std::move(quote);
  else request.quotes.push_back(std::move(quote));
}

bool soundOrder(const State& state, const Json& v) {
  // An order fact has exactly poId, requestId and supplierId.
  if (!v.IsObject() || v.MemberCount() != 3) return false;
  auto poId = textMember(v, "poId");
  auto requestId = textMember(v, "requestId");
  const PurchaseRequest* request = requestId ? findRequest(state, *requestId) : nullptr;
  if (!poId || poId->empty() || state.purchaseOrders.count(*poId) || !request || !isTrimmedText(member(v, "supplierId")))
    return false;
  // Only an approved request with no order yet may be ordered, so each request has at most one
  // purchase order.
  return requestStateOf(state, *request).state == "approved" &&
         std::none_of(state.purchaseOrders.begin(), state.purchaseOrders.end(), [&](const auto& o) { return o.second.requestId == *requestId; });
}

void recordOrder(State& state, const Json& v, const AppliedEvent&) {
  std::string poId(jsonText(v["poId"]));
  // A new order starts with nothing received.
  state.purchaseOrders[poId] = {poId, std::string(jsonText(v["requestId"])), std::string(jsonText(v["supplierId"])), {}};
}

bool soundReceipt(const State& state, const Json& v) {
  // A receipt has poId and lines; each line has sku, a qty of at least one and a costDiff that may
  // be negative.
  if (!v.IsObject() || v.MemberCount() != 2) return false;
  auto poId = textMember(v, "poId");
  const Json* lines = member(v, "lines");
  auto order = poId ? state.purchaseOrders.find(*poId) : state.purchaseOrders.end();
  if (order == state.purchaseOrders.end() || !lines || !lines->IsArray() || lines->Empty()) return false;
  // The request of a recorded order exists, since soundOrder required it.
  const PurchaseRequest& request = state.requests.find(order->second.requestId)->second;
  // Quantities are summed per sku first, so two lines of one sku are checked together.
  std::map<std::string_view, int64_t> adding;
  for (const auto& l : lines->GetArray()) {
    auto sku = l.IsObject() && l.MemberCount() == 3 ? textMember(l, "sku") : std::nullopt;
    const Json* costDiff = member(l, "costDiff");
    if (!sku || !isWholeAtLeast(member(l, "qty"), 1) || !costDiff || !costDiff->IsInt64() ||
        !isSafeInteger(costDiff->GetInt64()))
      return false;
    adding[*sku] += l["qty"].GetInt64();
  }
  return std::all_of(adding.begin(), adding.end(), [&](const auto& entry) {
    auto got = order->second.received.find(entry.first);
    int64_t before = got == order->second.received.end() ? 0 : got->second;
    // Each sku must fit in what is still open: with 10 requested and 6 received, lines of 3 and 2
    // add 5 against the 4 left and fail; a sku not on the request has 0 left.
    return entry.second <= requestedQty(request, entry.first) - before;
  });
}

void recordReceipt(State& state, const Json& v, const AppliedEvent&) {
  PurchaseOrder& order = state.purchaseOrders.find(jsonText(v["poId"]))->second;
  // Only quantities are kept in state; costDiff is not recorded here.
  for (const auto& l : v["lines"].GetArray()) order.received[std::string(jsonText(l["sku"]))] += l["qty"].GetInt64();
}

// Each entry pairs a meta member name with its check and its recorder; approval adds a fourth
// check that the signer's turn has come.
constexpr MetaFact kApprovalFacts[] = {
    {"approvalRule", soundRule, recordRule},   {"request", soundRequest, recordRequest},
    {"approval", soundApproval, recordApproval, approversTurn}, {"supplierQuote", soundQuote, recordQuote},
    {"po", soundOrder, recordOrder},           {"poReceipt", soundReceipt, recordReceipt},
};

}  // namespace

std::span<const MetaFact> approvalFacts() { return kApprovalFacts; }

// Writes the poReceipt fact for a purchase, baseQty[i] being line i's quantity in base units; a
// purchase from a supplier other than the order's is refused.
void receiveAgainstOrder(const State& state, const Json& command, std::string_view poId,
                         const std::vector<int64_t>& baseQty, Built& out) {
  auto order = state.purchaseOrders.find(poId);
  if (order == state.purchaseOrders.end()) throw EngineError("PO_NOT_FOUND", std::string(poId));
  if (order->second.supplierId != supplierOf(command)) throw EngineError("PO_OTHER_SUPPLIER");
  const PurchaseRequest& request = state.requests.find(order->second.requestId)->second;
  const Json& lines = command["lines"];
  std::map<std::string_view, int64_t> inThisPurchase;
  // Totals the whole purchase per sku first, so each line is checked against all of that sku in
  // this purchase, not only its own quantity.
  for (rapidjson::SizeType i = 0; i < lines.Size(); ++i) inThisPurchase[jsonText(lines[i]["sku"])] += baseQty[i];

  JsonAlloc& a = out.meta.GetAllocator();
  Json facts(rapidjson::kArrayType);
  for (rapidjson::SizeType i = 0; i < lines.Size(); ++i) {
    std::string_view sku = jsonText(lines[i]["sku"]);
    int64_t requested = requestedQty(request, sku);
    // A sku with no requested quantity is not on the order.
    if (requested == 0) throw EngineError("NOT_ON_PO", std::string(sku));
    auto got = order->second.received.find(sku);
    // int128 keeps received plus incoming from overflowing; at 6 received, 5 incoming and 10
    // requested this throws.
    if (int128(got == order->second.received.end() ? 0 : got->second) + inThisPurchase[sku] > requested)
      throw EngineError("MORE_THAN_ORDERED", std::string(sku));
    // Both sides per base unit: a pack's cost is spread over its factor.
    int64_t unitCost = mulDivRound(lines[i]["unitCost"].GetInt64(), lines[i]["qty"].GetInt64(), baseQty[i]);
    // costDiff is this base-unit cost minus the agreed one: an invoice at 100 against an agreed 95
    // records 5, and a cheaper invoice records a negative number.
    Json fact(rapidjson::kObjectType);
    fact.AddMember("sku", jsonString(sku, a), a)
        .AddMember("qty", Json(baseQty[i]), a)
        .AddMember("costDiff", Json(unitCost - agreedCost(request, order->second.supplierId, sku)), a);
    facts.PushBack(fact, a);
  }
  Json receipt(rapidjson::kObjectType);
  receipt.AddMember("poId", jsonString(poId, a), a).AddMember("lines", facts, a);
  // Only the fact is written here; the poReceipt entry of kApprovalFacts checks it and adds its
  // quantities.
  out.meta.AddMember("poReceipt", receipt, a);
}

}  // namespace qv
