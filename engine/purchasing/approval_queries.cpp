// The approval queries: where a request stands, every request with its
// steps and quotes, and every purchase order. Results are canonical text.
#include <algorithm>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/purchasing/approvals.h"
#include "engine/staff/staff.h"

namespace qv {

// Writes lines in the form the facts use, keys sku, qty and unitCost, with qty left out for quote
// lines.
Json linesRecord(const std::vector<RequestLine>& lines, bool withQty, JsonAlloc& a) {
  Json out(rapidjson::kArrayType);
  for (const auto& l : lines) {
    Json line(rapidjson::kObjectType);
    line.AddMember("sku", jsonString(l.sku, a), a);
    if (withQty) line.AddMember("qty", Json(l.qty), a);
    line.AddMember("unitCost", Json(l.unitCost), a);
    out.PushBack(line, a);
  }
  return out;
}

namespace {

Json stateRecord(const RequestState& s, JsonAlloc& a) {
  Json r(rapidjson::kObjectType);
  Json chain(rapidjson::kArrayType);
  for (const auto& approver : s.chain) chain.PushBack(jsonString(approver, a), a);
  r.AddMember("state", jsonString(s.state, a), a).AddMember("chain", chain, a);
  // Only a waiting state has a next approver; rejected and approved records leave it out.
  if (s.next) r.AddMember("next", jsonString(*s.next, a), a);
  return r;
}


Json requestRecord(const State& state, const PurchaseRequest& request, JsonAlloc& a) {
  Json r(rapidjson::kObjectType);
  r.AddMember("id", jsonString(request.id, a), a)
      .AddMember("loc", jsonString(request.loc, a), a)
      .AddMember("by", jsonString(request.by, a), a)
      .AddMember("date", jsonString(request.date, a), a)
      .AddMember("lines", linesRecord(request.lines, true, a), a)
      .AddMember("total", Json(request.total), a);
  if (request.reason) r.AddMember("reason", jsonString(*request.reason, a), a);
  // Steps are listed in the order they were recorded, each with its optional reason.
  Json steps(rapidjson::kArrayType);
  for (const auto& s : request.steps) {
    Json step(rapidjson::kObjectType);
    step.AddMember("by", jsonString(s.by, a), a).AddMember("ok", Json(s.ok), a).AddMember("date", jsonString(s.date, a), a);
    if (s.reason) step.AddMember("reason", jsonString(*s.reason, a), a);
    steps.PushBack(step, a);
  }
  // Quotes are listed cheapest total first; stable_sort keeps equal totals in recorded order,
  // where a replaced quote keeps its original slot.
  std::vector<const SupplierQuote*> byTotal;
  for (const auto& q : request.quotes) byTotal.push_back(&q);
  std::stable_sort(byTotal.begin(), byTotal.end(), [](auto x, auto y) { return x->total < y->total; });
  Json quotes(rapidjson::kArrayType);
  for (const SupplierQuote* q : byTotal) {
    Json quote(rapidjson::kObjectType);
    quote.AddMember("supplierId", jsonString(q->supplierId, a), a)
        .AddMember("lines", linesRecord(q->lines, false, a), a)
        .AddMember("total", Json(q->total), a);
    if (q->days) quote.AddMember("days", Json(*q->days), a);
    quotes.PushBack(quote, a);
  }
  r.AddMember("steps", steps, a).AddMember("quotes", quotes, a);
  // The state is computed at query time from the current rules, so it can change without any new
  // step on the request.
  r.AddMember("requestState", stateRecord(requestStateOf(state, request), a), a);
  return r;
}

}  // namespace

std::string requestState(const State& state, std::string_view id) {
  auto it = state.requests.find(id);
  // An unknown id throws rather than giving an empty record.
  if (it == state.requests.end()) throw EngineError("REQUEST_NOT_FOUND", std::string(id));
  // The document serves only as the allocator for the record, which canonicalJson then turns into
  // text.
  rapidjson::Document doc;
  return canonicalJson(stateRecord(requestStateOf(state, it->second), doc.GetAllocator()));
}

std::string requestList(const State& state) {
  rapidjson::Document doc(rapidjson::kArrayType);
  // Requests appear in the iteration order of state.requests.
  for (const auto& [id, request] : state.requests) doc.PushBack(requestRecord(state, request, doc.GetAllocator()), doc.GetAllocator());
  return canonicalJson(doc);
}

std::string purchaseOrderList(const State& state) {
  rapidjson::Document doc(rapidjson::kArrayType);
  JsonAlloc& a = doc.GetAllocator();
  for (const auto& [poId, order] : state.purchaseOrders) {
    Json o(rapidjson::kObjectType);
    Json received(rapidjson::kObjectType);
    // Only skus with a receipt appear, with their summed quantities; an order with nothing
    // received shows an empty object.
    for (const auto& [sku, qty] : order.received) received.AddMember(jsonString(sku, a), Json(qty), a);
    o.AddMember("poId", jsonString(poId, a), a)
        .AddMember("requestId", jsonString(order.requestId, a), a)
        .AddMember("supplierId", jsonString(order.supplierId, a), a)
        .AddMember("received", received, a);
    doc.PushBack(o, a);
  }
  return canonicalJson(doc);
}

}  // namespace qv
