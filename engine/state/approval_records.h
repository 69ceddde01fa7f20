// Purchase requests, approval rules, supplier quotes and purchase orders as
// the state keeps them.
//
// Invariants: a request's steps are in the order sealed and hold at most
// one step per approver; a supplier has at most one quote per request; an
// order's received quantity of a sku never passes the requested quantity.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct ApprovalRule {
  int64_t seq = 0;  // of the event that created it: the earlier wins a tie
  std::string id;
  int64_t min = 0;
  std::vector<std::string> chain;
  bool active = false;
};

struct RequestLine {
  std::string sku;
  int64_t qty = 0, unitCost = 0;
};

struct ApprovalStep {
  std::string by, date;
  bool ok = false;
  std::optional<std::string> reason;
};

struct SupplierQuote {
  std::string supplierId;
  std::vector<RequestLine> lines;  // quoted unit costs, requested quantities
  int64_t total = 0;
  std::optional<int64_t> days;
};

struct PurchaseRequest {
  std::string id, loc, by, date;
  std::vector<RequestLine> lines;
  std::optional<std::string> reason;
  int64_t total = 0;
  std::vector<ApprovalStep> steps;
  std::vector<SupplierQuote> quotes;  // in order first quoted
};

struct PurchaseOrder {
  std::string poId, requestId, supplierId;
  std::map<std::string, int64_t, std::less<>> received;  // sku -> base qty
};

}  // namespace qv
