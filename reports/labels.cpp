// The label tables. Every event type of the log has a label, so no camel-case
// type text reaches a shop owner's screen or export.
#include "reports/labels.h"

namespace qv {

namespace {

struct Label {
  std::string_view key, ar, en;
};

constexpr Label kTypeLabels[] = {
    {"sale", "بيع", "Sale"},
    {"purchase", "شراء", "Purchase"},
    {"expense", "مصروف", "Expense"},
    {"customerReceipt", "تحصيل", "Collection"},
    {"supplierPayment", "سداد", "Payment"},
    {"moneyTransfer", "تحويل", "Transfer"},
    {"openShift", "فتح وردية", "Open shift"},
    {"closeShift", "قفل وردية", "Close shift"},
    {"opening", "رصيد افتتاحي", "Opening"},
    {"reverse", "تراجع", "Undo"},
    {"saleReturn", "مرتجع", "Return"},
    {"capital", "رأس مال", "Capital"},
    {"stockCount", "جرد", "Count"},
    {"quote", "عرض سعر", "Quote"},
    {"purchaseReturn", "مرتجع شراء", "Purchase return"},
    {"stockTransfer", "تحويل مخزون", "Stock transfer"},
    {"lockPeriod", "قفل فترة", "Lock"},
    {"productUpsert", "صنف", "Product"},
    {"priceChange", "تغيير سعر", "Price change"},
    {"customerUpsert", "عميل", "Customer"},
    {"staffUpsert", "موظف", "Staff"},
    {"staffDisable", "إيقاف موظف", "Staff disabled"},
    {"offerUpsert", "عرض", "Offer"},
    {"couponUpsert", "كوبون", "Coupon"},
    {"giftCardIssue", "كارت هدية", "Gift card"},
    {"purchaseRequest", "طلب شراء", "Purchase request"},
    {"approvalRule", "قاعدة موافقة", "Approval rule"},
    {"approve", "موافقة", "Approval"},
    {"supplierQuote", "عرض مورد", "Supplier quote"},
    {"purchaseOrder", "أمر شراء", "Purchase order"},
    {"waste", "هالك", "Waste"},
    {"ownerDraw", "مسحوبات", "Owner's drawing"},
    {"reconcile", "مطابقة بنك", "Bank match"},
    {"recurringSet", "مصروف متكرر", "Recurring cost"},
    {"staffAdvance", "سلفة", "Advance"},
    {"payrollRun", "مرتبات", "Payroll"},
    {"payrollPay", "صرف مرتبات", "Payroll paid"},
    {"assetBuy", "شراء أصل", "Asset bought"},
    {"depreciate", "إهلاك", "Depreciation"},
    {"assetDispose", "استبعاد أصل", "Asset disposed"},
    {"leadUpsert", "عميل محتمل", "Lead"},
    {"note", "ملاحظة", "Note"},
    {"deviceJoin", "جهاز جديد", "Device joined"},
    {"ticketOpen", "فتح طلب", "Order opened"},
    {"ticketStatus", "حالة طلب", "Order status"},
    {"ticketMove", "نقل طلب", "Order moved"},
    {"ticketSplit", "تقسيم طلب", "Order split"},
    {"ticketMerge", "دمج طلبات", "Orders merged"},
    {"deliveryOrder", "توصيل", "Delivery"},
    {"deliveryStatus", "حالة توصيل", "Delivery status"},
};

// Any "CASH:" account takes the "CASH:" row.
constexpr Label kPlainAccounts[] = {
    {"CASH:", "فلوس في الدرج", "Cash in the drawer"},
    {"CARD", "فلوس بطاقات لسه ما وصلتش البنك", "Card money not yet in the bank"},
    {"BANK", "فلوس في البنك", "Money in the bank"},
    {"WALLET", "فلوس في المحفظة", "Money in the wallet"},
    {"AR", "فلوس لينا عند الناس", "Money people owe us"},
    {"AP", "فلوس علينا للموردين", "Money we owe suppliers"},
    {"INVENTORY", "البضاعة", "Goods"},
    {"SALES", "البيع", "Sales"},
    {"COGS", "تمن البضاعة اللي اتباعت", "Cost of what was sold"},
    {"EQUITY", "فلوس صاحب المحل", "Owner's money"},
    {"VAT_OUT", "ضريبة علينا", "Tax we owe"},
    {"VAT_IN", "ضريبة لينا", "Tax we can claim"},
};

}  // namespace

std::string_view typeLabel(std::string_view type, std::string_view language) {
  for (const Label& label : kTypeLabels)
    if (label.key == type) return isArabic(language) ? label.ar : label.en;
  return type;
}

std::string accountLabel(const AccountInfo& account, bool pro, std::string_view language) {
  if (!pro) {
    std::string_view key = isDrawer(account.code) ? std::string_view("CASH:") : std::string_view(account.code);
    for (const Label& label : kPlainAccounts)
      if (label.key == key) return std::string(isArabic(language) ? label.ar : label.en);
  }
  return isArabic(language) ? account.ar : account.en;
}

}  // namespace qv
