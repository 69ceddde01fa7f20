// Purchase requests through an approval chain to a purchase order, and the
// receipt of goods against an order.
//
// The chain that applies to a request is chosen anew at every look: among
// the active rules whose minimum the request's total reaches, the one with
// the highest minimum (the earlier created between equals). The next
// approver is the first one of that chain who has not approved yet, so a
// rule changed mid-way can never close a request without each of its
// current approvers. One rejection ends a request for good.
//
// An order is received in as many purchases as needed, never beyond the
// requested quantity of a sku; the cost difference of a receipt compares
// the invoice and the agreed cost both per base unit.
#include "engine/purchasing/approvals.h"

#include <algorithm>

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/catalogue/catalogue.h"
#include "engine/purchasing/purchasing.h"
#include "engine/staff/staff.h"

namespace qv {

namespace {

// Every builder that targets a request goes through this, so an unknown id throws before any other
// check.
const PurchaseRequest& requireRequest(const State& state, std::string_view id) {
  auto it = state.requests.find(id);
  if (it == state.requests.end()) throw EngineError("REQUEST_NOT_FOUND", std::string(id));
  return it->second;
}

// Picks the active rule with the highest min not above the total, the lower seq winning a tie:
// with rules of min 0, 1000 (seq 5) and 1000 (seq 2), a total of 1500 gets the seq 2 rule and 500
// gets min 0; null when none applies.
const ApprovalRule* ruleFor(const State& state, int64_t total) {
  const ApprovalRule* best = nullptr;
  for (const auto& [id, rule] : state.rules) {
    if (!rule.active || rule.min > total) continue;
    if (!best || rule.min > best->min || (rule.min == best->min && rule.seq < best->seq)) best = &rule;
  }
  return best;
}


}  // namespace

RequestState requestStateOf(const State& state, const PurchaseRequest& request) {
  RequestState result;
  // With no applicable rule the chain stays empty, the loop below finds nobody to wait for, and
  // the request counts as approved at once.
  if (const ApprovalRule* rule = ruleFor(state, request.total)) result.chain = rule->chain;
  auto rejected = [](const ApprovalStep& s) { return !s.ok; };
  // A rejection outranks everything, even if the chain has since changed.
  if (std::any_of(request.steps.begin(), request.steps.end(), rejected)) {
    result.state = "rejected";
    return result;
  }
  for (const auto& approver : result.chain) {
    // Any step by the approver counts, including one signed under an earlier chain.
    auto approved = [&](const ApprovalStep& s) { return s.by == approver; };
    if (std::none_of(request.steps.begin(), request.steps.end(), approved)) {
      result.state = "waiting";
      result.next = approver;
      return result;
    }
  }
  result.state = "approved";
  return result;
}

void buildApprovalRule(Building& building, const Json& command, Built& out) {
  const Json* rule = member(command, "rule");
  if (!rule || !rule->IsObject()) throw EngineError("BAD_RULE");
  const Json& r = *rule;
  auto id = textMember(r, "id");
  const Json* chain = member(r, "chain");
  bool sound = id && !id->empty() && textMember(r, "kind") == "purchase" && chain && chain->IsArray() &&
               !chain->Empty();
  for (size_t i = 0; sound && i < chain->Size(); ++i) {
    const Json& approver = (*chain)[rapidjson::SizeType(i)];
    // Each approver must be owner or known staff and must not repeat an earlier entry, the same
    // test soundRule applies to the fact.
    sound = approver.IsString() &&
            (jsonText(approver) == "owner" || building.state.staff.count(jsonText(approver))) &&
            std::none_of(chain->Begin(), chain->Begin() + i, [&](const Json& e) { return e == approver; });
  }
  if (!sound) throw EngineError("BAD_RULE");
  // min is checked only after the chain, so a bad chain reports BAD_RULE first.
  int64_t min = requireNonNegative(member(r, "min"), "min");

  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  // active is true only for a literal true; a missing or any other value writes false.
  fact.AddMember("id", jsonString(*id, a), a)
      .AddMember("kind", "purchase", a)
      .AddMember("min", Json(min), a)
      .AddMember("chain", Json(*chain, a), a)
      .AddMember("active", Json(member(r, "active") && member(r, "active")->IsTrue()), a);
  out.meta.AddMember("approvalRule", fact, a);
}

void buildPurchaseRequest(Building& building, const Json& command, Built& out) {
  const Json* given = member(command, "request");
  if (!given || !given->IsObject()) throw EngineError("BAD_REQUEST");
  const Json& r = *given;
  auto id = textMember(r, "id");
  const Json* lines = member(r, "lines");
  if (!id || id->empty() || building.state.requests.count(*id) || !lines || !lines->IsArray() ||
      lines->Empty())
    throw EngineError("BAD_REQUEST");
  std::vector<RequestLine> kept;
  int64_t total = 0;
  for (const auto& line : lines->GetArray()) {
    std::string_view sku = textMember(line, "sku").value_or("");
    // Each sku must be a known product, qty positive and unitCost non-negative; the first bad line
    // throws.
    requireKnownProduct(building.state, sku);
    RequestLine l{std::string(sku), requirePositive(member(line, "qty"), "qty"),
                  requireNonNegative(member(line, "unitCost"), "unitCost")};
    // Each line's cost is rounded on its own before summing, and safeAdd stops a total that
    // overflows.
    total = safeAdd(total, mulDivRound(l.unitCost, l.qty, QTY_SCALE), "total");
    kept.push_back(std::move(l));
  }
  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  // A missing loc is written as empty text; soundRequest needs loc present but not non-empty.
  fact.AddMember("id", jsonString(*id, a), a)
      .AddMember("loc", jsonString(textMember(r, "loc").value_or(""), a), a)
      .AddMember("lines", linesRecord(kept, true, a), a);
  // The reason is trimmed and left out when blank, as soundRequest accepts only trimmed text or no
  // reason.
  if (std::string_view reason = trimBlanks(textMember(r, "reason").value_or("")); !reason.empty())
    fact.AddMember("reason", jsonString(reason, a), a);
  fact.AddMember("total", Json(total), a);
  out.meta.AddMember("request", fact, a);
}

void buildApprove(Building& building, const Json& command, Built& out) {
  std::string_view target = textMember(command, "target").value_or("");
  RequestState now = requestStateOf(building.state, requireRequest(building.state, target));
  if (now.state != "waiting") throw EngineError("REQUEST_NOT_WAITING");
  // The signer named in the command must be the next approver; next is always set here because the
  // state is waiting.
  if (textMember(command, "by").value_or("") != *now.next) throw EngineError("NOT_YOUR_TURN");
  // Only a literal true approves; anything else is a rejection, which then needs a reason.
  bool ok = member(command, "ok") && member(command, "ok")->IsTrue();
  std::string_view reason = trimBlanks(textMember(command, "reason").value_or(""));
  if (!ok && reason.empty()) throw EngineError("REJECT_NEEDS_REASON");
  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("target", jsonString(target, a), a).AddMember("ok", Json(ok), a);
  if (!reason.empty()) fact.AddMember("reason", jsonString(reason, a), a);
  out.meta.AddMember("approval", fact, a);
}

void buildSupplierQuote(Building& building, const Json& command, Built& out) {
  std::string_view requestId = textMember(command, "requestId").value_or("");
  const PurchaseRequest& request = requireRequest(building.state, requestId);
  std::string_view supplier = supplierOf(command);
  if (supplier.empty()) throw EngineError("QUOTE_NEEDS_SUPPLIER");
  const Json* lines = member(command, "lines");
  std::vector<RequestLine> quoted;
  int64_t total = 0;
  // Quote lines follow the request's lines in order, taking for each the first command line with
  // its sku; extra command lines are ignored and a missing one throws.
  for (const RequestLine& wanted : request.lines) {
    const Json* match = nullptr;
    if (lines && lines->IsArray())
      for (const auto& line : lines->GetArray())
        if (!match && textMember(line, "sku") == wanted.sku) match = &line;
    if (!match) throw EngineError("QUOTE_MISSING_LINE", wanted.sku);
    int64_t unitCost = requireNonNegative(member(*match, "unitCost"), "unitCost");
    // Costs are priced at the request's quantities, since a quote carries no quantities of its
    // own.
    total = safeAdd(total, mulDivRound(unitCost, wanted.qty, QTY_SCALE), "total");
    quoted.push_back({wanted.sku, wanted.qty, unitCost});
  }
  const Json* days = member(command, "days");
  // A null days is treated as absent, so the fact leaves it out.
  bool withDays = days && !days->IsNull();
  int64_t dayCount = withDays ? requireNonNegative(days, "days") : 0;

  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("requestId", jsonString(requestId, a), a)
      .AddMember("supplierId", jsonString(supplier, a), a)
      .AddMember("lines", linesRecord(quoted, false, a), a)
      .AddMember("total", Json(total), a);
  if (withDays) fact.AddMember("days", Json(dayCount), a);
  out.meta.AddMember("supplierQuote", fact, a);
}

void buildPurchaseOrder(Building& building, const Json& command, Built& out) {
  const State& state = building.state;
  std::string_view poId = textMember(command, "poId").value_or("");
  if (poId.empty() || state.purchaseOrders.count(poId)) throw EngineError("BAD_PO");
  std::string_view requestId = textMember(command, "requestId").value_or("");
  // The request must be approved under the current rules at the moment of ordering.
  if (requestStateOf(state, requireRequest(state, requestId)).state != "approved")
    throw EngineError("REQUEST_NOT_APPROVED");
  // A request can be ordered once; a second poId for it throws REQUEST_ORDERED.
  for (const auto& [id, order] : state.purchaseOrders)
    if (order.requestId == requestId) throw EngineError("REQUEST_ORDERED");
  // The supplier need not have quoted; receipts against this order then compare with the request's
  // own unit cost.
  std::string_view supplier = supplierOf(command);
  if (supplier.empty()) throw EngineError("PO_NEEDS_SUPPLIER");
  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("poId", jsonString(poId, a), a)
      .AddMember("requestId", jsonString(requestId, a), a)
      .AddMember("supplierId", jsonString(supplier, a), a);
  out.meta.AddMember("po", fact, a);
}

}  // namespace qv
