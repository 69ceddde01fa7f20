// The table from command type to building step. Types whose area is not in
// the engine yet have no entry and are refused with "UNKNOWN_COMMAND".
#include "engine/log/building.h"

#include <utility>

#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/stock.h"
#include "engine/customers/customers.h"
#include "engine/money/money.h"
#include "engine/purchasing/approvals.h"
#include "engine/purchasing/purchasing.h"
#include "engine/sales/sales.h"
#include "engine/staff/staff.h"

namespace qv {

namespace {

// Command type to building step, matched exactly and case-sensitively. findBuildStep stops at the
// first match, so a repeated name would only ever reach its first entry. Apart from that, the
// order of entries changes nothing.
constexpr std::pair<std::string_view, BuildStep> kBuildSteps[] = {
    {"capital", buildCapital},
    {"lockPeriod", buildLockPeriod},
    {"expense", buildExpense},
    {"moneyTransfer", buildMoneyTransfer},
    {"customerReceipt", buildCustomerReceipt},
    {"ownerDraw", buildOwnerDraw},
    {"opening", buildOpening},
    {"openShift", buildOpenShift},
    {"closeShift", buildCloseShift},
    {"reverse", buildReverse},
    {"reconcile", buildReconcile},
    {"recurringSet", buildRecurringSet},
    {"productUpsert", buildProductUpsert},
    {"priceChange", buildPriceChange},
    {"stockTransfer", buildStockTransfer},
    {"stockCount", buildStockCount},
    {"waste", buildWaste},
    {"sale", buildSale},
    {"saleReturn", buildSaleReturn},
    {"offerUpsert", buildOfferUpsert},
    {"couponUpsert", buildCouponUpsert},
    {"giftCardIssue", buildGiftCardIssue},
    {"purchase", buildPurchase},
    {"purchaseReturn", buildPurchaseReturn},
    {"supplierPayment", buildSupplierPayment},
    {"approvalRule", buildApprovalRule},
    {"purchaseRequest", buildPurchaseRequest},
    {"approve", buildApprove},
    {"supplierQuote", buildSupplierQuote},
    {"purchaseOrder", buildPurchaseOrder},
    {"staffUpsert", buildStaffUpsert},
    {"staffDisable", buildStaffDisable},
    {"staffAdvance", buildStaffAdvance},
    {"payrollRun", buildPayrollRun},
    {"payrollPay", buildPayrollPay},
    {"assetBuy", buildAssetBuy},
    {"depreciate", buildDepreciate},
    {"assetDispose", buildAssetDispose},
    {"ticketOpen", buildTicketOpen},
    {"ticketStatus", buildTicketStatus},
    {"ticketMove", buildTicketMove},
    {"ticketSplit", buildTicketSplit},
    {"ticketMerge", buildTicketMerge},
    {"deliveryOrder", buildDeliveryOrder},
    {"deliveryStatus", buildDeliveryStatus},
    {"customerUpsert", buildCustomerUpsert},
    {"leadUpsert", buildLeadUpsert},
    {"quote", buildQuote},
    {"note", buildNote},
    {"deviceJoin", buildDeviceJoin},
};

}  // namespace

// A linear scan over the fifty entries. An unknown type returns nullptr, and so does an empty one
// (what typeOf gives for a missing type). post turns that into "UNKNOWN_COMMAND" with the type as
// the message.
BuildStep findBuildStep(std::string_view type) {
  for (const auto& [name, step] : kBuildSteps)
    if (name == type) return step;
  return nullptr;
}

}  // namespace qv
