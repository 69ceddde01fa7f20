// Purchases and supplier payments.
//
// A purchase puts every line into stock at its own cost (a pack's cost buys
// factor x packs base units) and posts Dr "INVENTORY" the values, Dr "VAT_IN"
// the taxes, Cr each payment and Cr "AP" what is left for the supplier. Tax
// is rounded per line and then summed, so the sealed total is the sum of the
// lines the receipt shows. Every line is checked for a known, non-open
// product before anything else, so a mistyped sku is named first.
//
// The facts keep each line's base quantity and value; returns and the last
// purchase cost read them, never the command again.
#include "engine/purchasing/purchasing.h"

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/books/books.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/stock.h"
#include "engine/purchasing/approvals.h"

namespace qv {

namespace {


const Json* linesOf(const Json& command) {
  const Json* lines = member(command, "lines");
  return lines && lines->IsArray() ? lines : nullptr;
}

void requireBuyable(const State& state, const Json* lines) {
  if (!lines) return;
  for (const auto& line : lines->GetArray()) {
    std::string_view sku = textMember(line, "sku").value_or("");
    if (sku == OPEN_ITEM_SKU) throw EngineError("OPEN_ITEM_NOT_BOUGHT");
    requireKnownProduct(state, sku);
  }
}

struct Bought {
  int64_t value = 0, tax = 0, baseQty = 0;
};

// Puts one line into stock and writes its facts; returns its value and tax.
Bought buyLine(Building& building, const Json& line, std::string_view loc, int64_t rateBp, Built& out, Json& facts) {
  std::string_view sku = textMember(line, "sku").value_or("");
  int64_t qty = requirePositive(member(line, "qty"), "qty");
  int64_t unitCost = requireNonNegative(member(line, "unitCost"), "unitCost");
  BaseQty base = toBaseQty(building.state, sku, line);
  int64_t value = mulDivRound(unitCost, qty, QTY_SCALE);
  int64_t tax = mulDivRound(value, rateBp, BP_SCALE);
  // The last purchase cost of one base unit must stay a safe integer, or
  // applying the event could not record it.
  mulDivRound(value, QTY_SCALE, base.qty);
  putIn(building, out, sku, loc, base.qty, value);

  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("sku", jsonString(sku, a), a).AddMember("qty", Json(base.qty), a).AddMember("value", Json(value), a);
  if (base.unit) fact.AddMember("unit", jsonString(*base.unit, a), a).AddMember("uQty", Json(*base.uQty), a);
  facts.PushBack(fact, a);
  return {value, tax, base.qty};
}

}  // namespace

void buildPurchase(Building& building, const Json& command, Built& out) {
  const State& state = building.state;
  const Json* lines = linesOf(command);
  requireBuyable(state, lines);
  int64_t rateBp = requireNonNegative(member(command, "taxRateBp"), "taxRateBp");
  if (!lines || lines->Empty()) throw EngineError("NO_LINES");

  std::string_view loc = textMember(command, "loc").value_or("");
  JsonAlloc& a = out.meta.GetAllocator();
  Json facts(rapidjson::kArrayType);
  int64_t value = 0, tax = 0;
  std::vector<int64_t> baseQty;
  for (const auto& line : lines->GetArray()) {
    Bought b = buyLine(building, line, loc, rateBp, out, facts);
    value = safeAdd(value, b.value, "value");
    tax = safeAdd(tax, b.tax, "tax");
    baseQty.push_back(b.baseQty);
  }
  if (auto po = textMember(command, "poId"); po && !po->empty()) receiveAgainstOrder(state, command, *po, baseQty, out);

  int64_t total = safeAdd(value, tax, "total");
  std::vector<MoneyPart> payments = moneyParts(member(command, "payments"), "payment");
  int64_t paid = sumOf(payments, "payment");
  std::string_view supplier = supplierOf(command);
  if (paid > total) throw EngineError("OVERPAID");
  if (paid < total && supplier.empty()) throw EngineError("UNPAID_NO_SUPPLIER");

  out.debit("INVENTORY", value);
  out.debit("VAT_IN", tax);
  for (const auto& p : payments) out.credit(p.account, p.amount);
  out.credit("AP", total - paid, std::string(supplier));

  Json purchase(rapidjson::kObjectType);
  if (!supplier.empty()) purchase.AddMember("supplierId", jsonString(supplier, a), a);
  if (std::string_view ref = trimBlanks(textMember(command, "supplierRef").value_or("")); !ref.empty())
    purchase.AddMember("ref", jsonString(ref, a), a);
  purchase.AddMember("loc", jsonString(loc, a), a).AddMember("taxRateBp", Json(rateBp), a).AddMember("lines", facts, a);
  out.meta.AddMember("purchase", purchase, a);
}

void buildSupplierPayment(Building& building, const Json& command, Built& out) {
  std::string_view from = requireMoneyAccount(member(command, "from"));
  int64_t amount = requirePositive(member(command, "amount"), "amount");
  std::string_view supplier = supplierOf(command);
  if (amount > supplierBalance(building.state, supplier)) throw EngineError("EXCEEDS_BALANCE");
  out.debit("AP", amount, std::string(supplier));
  out.credit(std::string(from), amount);
}

}  // namespace qv
