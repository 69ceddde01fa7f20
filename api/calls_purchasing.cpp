// The calls of purchasing and of purchase requests and orders, each named
// as the engine names it. Records are canonical text already and are
// written as they are.
#include "api/args.h"
#include "api/calls.h"
#include "engine/purchasing/approvals.h"
#include "engine/purchasing/purchasing.h"

namespace qv::api {

namespace {

std::string purchaseInfoCall(LedgerEngine& engine, const Json& args) {
  auto info = purchaseInfo(engine.state(), textArg(args, "opId"));
  return info ? *info : "null";
}

// A missing supplier asks for purchases without one.
std::string supplierRefUsedCall(LedgerEngine& engine, const Json& args) {
  auto opId = supplierRefUsed(engine.state(), textIfGiven(args, "supplierId"), textArg(args, "ref"));
  return opId ? jsonTextOf(*opId) : "null";
}

std::string requestStateCall(LedgerEngine& engine, const Json& args) {
  return requestState(engine.state(), textArg(args, "id"));
}

std::string requestsCall(LedgerEngine& engine, const Json&) { return requestList(engine.state()); }

std::string purchaseOrdersCall(LedgerEngine& engine, const Json&) { return purchaseOrderList(engine.state()); }

constexpr Call kPurchasingCalls[] = {
    {"purchaseInfo", purchaseInfoCall, "opId:text"},
    {"supplierRefUsed", supplierRefUsedCall, "ref:text supplierId?:text"},
    {"requestState", requestStateCall, "id:text"},
    {"requests", requestsCall, ""},
    {"purchaseOrders", purchaseOrdersCall, ""},
};

}  // namespace

std::span<const Call> purchasingCalls() { return kPurchasingCalls; }

}  // namespace qv::api
