// The one file that names every area of the engine: which building step
// each command type has, which facts each area records, what the areas index
// after an event, and how the snapshot writes each area's records. A new
// command type is added here and in its own area's folder, nowhere else.
// Types whose area is not in the engine yet have no step and are refused
// with "UNKNOWN_COMMAND".
#include "engine/log/areas.h"

#include <utility>

#include "engine/base/canonical.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/stock.h"
#include "engine/customers/customers.h"
#include "engine/money/money.h"
#include "engine/purchasing/approvals.h"
#include "engine/purchasing/purchasing.h"
#include "engine/sales/day_sales.h"
#include "engine/sales/sales.h"
#include "engine/staff/staff.h"

namespace qv {

namespace {

// Maps each command type to its building step. findBuildStep scans this table from the top and
// takes the first match, so a type listed twice would only ever reach its first step. A type
// missing here yields nullptr.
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

// Each area's list of recorded facts, gathered in one array so factAreas can hand out every area's
// facts through a single span without copying them.
const std::span<const MetaFact> kFactAreas[] = {
    moneyFacts(),      shiftFacts(),      reverseFacts(),  reconcileFacts(), recurringFacts(),
    costCentreFacts(), catalogueFacts(),  salesFacts(),    purchasingFacts(), approvalFacts(),
    staffFacts(),      assetFacts(),      customerFacts()};

}  // namespace

// Linear search over about fifty entries; the caller must test the result for nullptr before
// calling it.
BuildStep findBuildStep(std::string_view type) {
  for (const auto& [name, step] : kBuildSteps)
    if (name == type) return step;
  return nullptr;
}

std::span<const std::span<const MetaFact>> factAreas() { return kFactAreas; }

// Runs once for each applied event and feeds that same event to the books index, the day-sales
// index and the stock-change note, in that order.
void indexApplied(State& state, const AppliedEvent& event) {
  indexBooks(state.books, event);
  indexDaySales(state.daySales, event);
  noteStockChanged(state, event);
}

// Builds the whole snapshot as one rapidjson object, then writes it with canonicalJson. That sorts
// every object's keys in UTF-16 order, so the order of the AddMember calls below does not change
// the text.
std::string snapshotOf(const State& state) {
  rapidjson::Document doc(rapidjson::kObjectType);
  auto& a = doc.GetAllocator();
  // Every key and text value is made with the document's allocator, so the members stay valid for
  // as long as `doc` does.
  auto text = [&a](std::string_view s) { return jsonString(s, a); };
  // Writes a map of codes to amounts as an object of integers. Each value is cast to int64_t, and
  // the canonical writer prints integers within plus or minus 2^53 as plain digits.
  auto amounts = [&](const auto& map) {
    Json obj(rapidjson::kObjectType);
    for (const auto& [key, value] : map) obj.AddMember(text(key), Json(int64_t(value)), a);
    return obj;
  };
  // For maps whose values are texts, such as the reversed and reconciled records below.
  auto texts = [&](const auto& map) {
    Json obj(rapidjson::kObjectType);
    for (const auto& [key, value] : map) obj.AddMember(text(key), text(value), a);
    return obj;
  };
  // Each stock key becomes an object holding its quantity and value, for example
  // {"qty":3,"value":450}.
  Json stock(rapidjson::kObjectType);
  for (const auto& [key, record] : state.stock) {
    Json r(rapidjson::kObjectType);
    r.AddMember("qty", Json(record.qty), a);
    r.AddMember("value", Json(record.value), a);
    stock.AddMember(text(key), r, a);
  }
  doc.AddMember("balances", amounts(state.balances), a);
  doc.AddMember("customers", amounts(state.customers), a);
  doc.AddMember("suppliers", amounts(state.suppliers), a);
  doc.AddMember("gifts", amounts(state.gifts), a);
  doc.AddMember("stock", stock, a);
  doc.AddMember("products", productRecords(state, a), a);
  Json drawers(rapidjson::kObjectType);
  // Drawer states are stored as text through drawerStateText, not as their in-memory value.
  for (const auto& [drawer, now] : state.drawers) drawers.AddMember(text(drawer), text(drawerStateText(now)), a);
  doc.AddMember("drawers", drawers, a);
  doc.AddMember("lockedThrough", text(state.lockedThrough), a);
  doc.AddMember("sales", saleRecords(state, a), a);
  doc.AddMember("offers", offerRecords(state, a), a);
  doc.AddMember("coupons", couponRecords(state, a), a);
  doc.AddMember("purchases", purchaseRecords(state, a), a);
  doc.AddMember("staff", staffRecords(state, a), a);
  doc.AddMember("assets", assetRecords(state, a), a);
  doc.AddMember("payrollMonths", payrollMonthList(state, a), a);
  doc.AddMember("quotes", quoteRecords(state, a), a);
  doc.AddMember("customerInfo", customerRecords(state, a), a);
  doc.AddMember("leads", leadRecords(state, a), a);
  doc.AddMember("devices", deviceRecords(state, a), a);
  doc.AddMember("shifts", shiftRecords(state, a), a);
  doc.AddMember("reversed", texts(state.reversed), a);
  doc.AddMember("recurring", recurringRecords(state, a), a);
  doc.AddMember("reconciled", texts(state.reconciled), a);
  // The same state always gives the same bytes, so two snapshots can be compared as plain strings.
  return canonicalJson(doc);
}

}  // namespace qv
