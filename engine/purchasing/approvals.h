// Purchase requests and their approval chains, supplier quotes and purchase
// orders: the building steps, the facts, the order receipt of a purchase,
// and the queries.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/building.h"
#include "engine/log/meta.h"

namespace qv {

void buildApprovalRule(Building& building, const Json& command, Built& out);
void buildPurchaseRequest(Building& building, const Json& command, Built& out);
void buildApprove(Building& building, const Json& command, Built& out);
void buildSupplierQuote(Building& building, const Json& command, Built& out);
void buildPurchaseOrder(Building& building, const Json& command, Built& out);

// Where a request stands. The chain is chosen anew from the current rules;
// the next approver is the first one of that chain who has not approved.
struct RequestState {
  std::string_view state;  // "waiting", "approved" or "rejected"
  std::vector<std::string> chain;
  std::optional<std::string> next;
};
RequestState requestStateOf(const State& state, const PurchaseRequest& request);

// The receipt of a purchase command against order `poId`: checks every line
// of the command (already checked as purchase lines) and adds the
// `poReceipt` facts; `baseQty` holds the lines' base quantities in order.
void receiveAgainstOrder(const State& state, const Json& command, std::string_view poId,
                         const std::vector<int64_t>& baseQty, Built& out);

// Request or quote lines as their facts and queries show them (`qty` only
// where the lines carry one).
Json linesRecord(const std::vector<RequestLine>& lines, bool withQty, JsonAlloc& a);

// Queries, as canonical JSON text; "REQUEST_NOT_FOUND" for an unknown id.
std::string requestState(const State& state, std::string_view id);
std::string requestList(const State& state);  // by id, quotes cheapest first
std::string purchaseOrderList(const State& state);  // by order id

// The facts this area records (engine/areas.cpp lists every area's).
std::span<const MetaFact> approvalFacts();

}  // namespace qv
