// Returns of goods to the supplier.
//
// Goods always leave stock at their average cost c. A return against a
// purchase is valued at what that purchase paid (p, its share of the line),
// so the supplier is credited what was bought; the gap p - c between the two
// goes to "COGS", and "INVENTORY" loses exactly the stock value removed.
// Without a purchase the return is valued at average cost and "COGS" is
// never touched.
//
// Each return line takes the first purchase line of its sku that this
// return has not used yet and that still has the quantity unreturned, so
// two lines of one sku land on two purchase lines.
#include <vector>

#include "engine/base/primitives.h"
#include "engine/books/accounts.h"
#include "engine/catalogue/stock.h"
#include "engine/purchasing/purchasing.h"

namespace qv {

namespace {

struct Valued {
  int64_t value = 0;  // what the supplier is credited, before tax
  int64_t diff = 0;   // value minus the stock value removed
};

const Purchase& purchaseReturnedAgainst(const State& state, std::string_view opId, std::string_view loc,
                                        std::string_view supplier) {
  auto it = state.purchases.find(opId);
  if (it == state.purchases.end()) throw EngineError("PURCHASE_NOT_FOUND", std::string(opId));
  const Purchase& purchase = it->second;
  if (purchase.loc != loc || purchase.supplierId.value_or("") != supplier) throw EngineError("PURCHASE_MISMATCH");
  return purchase;
}

size_t matchingLine(const Purchase& purchase, std::string_view sku, int64_t qty, const std::vector<bool>& used) {
  for (size_t i = 0; i < purchase.lines.size(); ++i) {
    const PurchaseLine& line = purchase.lines[i];
    if (!used[i] && line.sku == sku && line.qty - line.rQty >= qty) return i;
  }
  throw EngineError("RETURN_EXCEEDS_PURCHASE", std::string(sku));
}

Valued returnAgainst(Building& building, const Json& lines, std::string_view loc, std::string_view opId,
                     std::string_view supplier, Built& out) {
  const Purchase& purchase = purchaseReturnedAgainst(building.state, opId, loc, supplier);
  JsonAlloc& a = out.meta.GetAllocator();
  Json facts(rapidjson::kArrayType);
  std::vector<bool> used(purchase.lines.size(), false);
  Valued total;
  for (const auto& line : lines.GetArray()) {
    int64_t qty = requirePositive(member(line, "qty"), "qty");
    std::string_view sku = textMember(line, "sku").value_or("");
    size_t index = matchingLine(purchase, sku, qty, used);
    used[index] = true;
    const PurchaseLine& bought = purchase.lines[index];
    int64_t left = bought.value - bought.rValue;
    int64_t share = qty == bought.qty - bought.rQty ? left : std::min(mulDivRound(bought.value, qty, bought.qty), left);
    int64_t cost = takeOut(building, out, sku, loc, qty);
    total.value = safeAdd(total.value, share, "value");
    total.diff = safeAdd(total.diff, share - cost, "difference");
    Json fact(rapidjson::kObjectType);
    fact.AddMember("index", Json(uint64_t(index)), a).AddMember("qty", Json(qty), a).AddMember("value", Json(share), a);
    facts.PushBack(fact, a);
  }
  Json facts_(rapidjson::kObjectType);
  facts_.AddMember("purchaseOpId", jsonString(opId, a), a)
      .AddMember("lines", facts, a);
  out.meta.AddMember("purchaseReturn", facts_, a);
  return total;
}

Valued returnAtAverageCost(Building& building, const Json& lines, std::string_view loc, Built& out) {
  Valued total;
  for (const auto& line : lines.GetArray()) {
    int64_t qty = requirePositive(member(line, "qty"), "qty");
    int64_t cost = takeOut(building, out, textMember(line, "sku").value_or(""), loc, qty);
    total.value = safeAdd(total.value, cost, "value");
  }
  return total;
}

}  // namespace

void buildPurchaseReturn(Building& building, const Json& command, Built& out) {
  int64_t rateBp = requireNonNegative(member(command, "taxRateBp"), "taxRateBp");
  const Json* lines = member(command, "lines");
  if (!lines || !lines->IsArray() || lines->Empty()) throw EngineError("NO_LINES");
  std::string_view loc = textMember(command, "loc").value_or("");
  std::string_view supplier = supplierOf(command);
  const Json* against = member(command, "purchaseOpId");
  bool linked = against && !against->IsNull();
  Valued v = linked ? returnAgainst(building, *lines, loc, textMember(command, "purchaseOpId").value_or(""),
                                    supplier, out)
                    : returnAtAverageCost(building, *lines, loc, out);

  int64_t tax = mulDivRound(v.value, rateBp, BP_SCALE);
  int64_t total = safeAdd(v.value, tax, "total");
  std::vector<MoneyPart> refunds = moneyParts(member(command, "refunds"), "refund");
  int64_t refunded = sumOf(refunds, "refund");
  if (refunded > total) throw EngineError("OVER_REFUND");
  if (refunded < total && supplier.empty()) throw EngineError("CREDIT_NO_SUPPLIER");

  for (const auto& r : refunds) out.debit(r.account, r.amount);
  out.debit("AP", total - refunded, std::string(supplier));
  out.credit("INVENTORY", v.value - v.diff);
  out.credit("VAT_IN", tax);
  out.credit("COGS", v.diff);
  out.debit("COGS", -v.diff);
}

}  // namespace qv
