// Sale returns: "saleReturn", returnQuote and saleLines.
//
// A return gives back part or all of a sale's lines at the amounts the sale
// recorded, never at today's prices. Each amount X of a line (net, tax, and
// cost when the goods go back on the shelf) of which R went back already is
// shared out as X * k / Q rounded, capped at X - R, and the return that
// reaches the line's quantity takes exactly X - R: however a line is
// returned, its returns sum to the line. The returned counters therefore
// stay between 0 and the line's amounts.
//
// A line made from a recipe or carrying add-ons is not restockable: it
// refunds net and tax but puts nothing back (the cost stays in COGS). Open
// items cost nothing and hold no stock.
//
// The state keeps only a view of each sale's sealed event (and the amounts
// and counters of lines once returned); what a sale sold is read back from
// that event here, where a return or a query needs it.
#include <algorithm>
#include <unordered_set>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/catalogue/stock.h"
#include "engine/sales/sales.h"
#include "engine/sales/sales_parts.h"

namespace qv {

namespace {

// The index of a return line into the sale's lines, or "BAD_LINE_INDEX".
size_t lineIndex(const SoldSale& sale, const Json& line) {
  const Json* index = member(line, "index");
  if (!index || !index->IsInt64() || index->GetInt64() < 0 || uint64_t(index->GetInt64()) >= sale.lines.size())
    throw EngineError("BAD_LINE_INDEX", index ? canonicalJson(*index) : std::string());
  return size_t(index->GetInt64());
}

}  // namespace

const Sale* findSale(const State& state, std::string_view opId) {
  auto it = state.sales.find(opId);
  return it == state.sales.end() ? nullptr : &it->second;
}

int64_t returnedShare(int64_t amount, int64_t returned, int64_t k, int64_t lineQty, int64_t qtyReturned) {
  int64_t left = amount - returned;
  if (qtyReturned + k == lineQty) return left;
  return std::min(mulDivRound(amount, k, lineQty), left);
}

std::vector<ReturnedLine> valuedReturn(const SoldSale& sale, const Json* lines) {
  if (!lines || !lines->IsArray() || lines->Empty()) throw EngineError("NO_LINES");
  std::vector<ReturnedLine> valued;
  std::unordered_set<size_t> named;
  for (const auto& line : lines->GetArray()) {
    size_t index = lineIndex(sale, line);
    int64_t k = requirePositive(member(line, "qty"), "qty");
    if (!named.insert(index).second) throw EngineError("DUPLICATE_LINE", std::to_string(index));
    const SaleLine& sold = sale.lines[index].amounts;
    if (k > sold.qty - sold.rQty) throw EngineError("RETURN_EXCEEDS_SALE", std::to_string(index));
    ReturnedLine r{index, k, returnedShare(sold.net, sold.rNet, k, sold.qty, sold.rQty),
                   returnedShare(sold.tax, sold.rTax, k, sold.qty, sold.rQty), 0};
    if (sale.lines[index].restockable) r.cost = returnedShare(sold.cost, sold.rCost, k, sold.qty, sold.rQty);
    valued.push_back(r);
  }
  return valued;
}

void buildSaleReturn(Building& building, const Json& command, Built& out) {
  std::string_view saleOpId = textMember(command, "saleOpId").value_or("");
  const Sale* found = findSale(building.state, saleOpId);
  if (!found) throw EngineError("SALE_NOT_FOUND", std::string(saleOpId));
  SoldSale sale = soldSale(*found);
  std::vector<ReturnedLine> valued = valuedReturn(sale, member(command, "lines"));

  int64_t net = 0, tax = 0, cost = 0;
  for (const auto& r : valued) {
    const SoldLine& sold = sale.lines[r.index];
    if (sold.restockable && sold.sku != OPEN_ITEM_SKU) putIn(building, out, sold.sku, sale.loc, r.qty, r.cost);
    net = safeAdd(net, r.net, "net");
    tax = safeAdd(tax, r.tax, "tax");
    cost = safeAdd(cost, r.cost, "cost");
  }
  int64_t refundTotal = safeAdd(net, tax, "total");
  std::vector<MoneyPart> refunds = moneyParts(member(command, "refunds"), "refund");
  int64_t refunded = sumOf(refunds, "refund");
  if (refunded > refundTotal) throw EngineError("OVER_REFUND");
  if (refunded < refundTotal && !sale.customerId) throw EngineError("CREDIT_NO_CUSTOMER");

  out.debit("SALES_RETURNS", net);
  out.debit("VAT_OUT", tax);
  for (const auto& r : refunds) out.credit(r.account, r.amount);
  out.credit("AR", refundTotal - refunded, sale.customerId.value_or(""));
  out.debit("INVENTORY", cost);
  out.credit("COGS", cost);

  JsonAlloc& a = out.meta.GetAllocator();
  if (const Json* v = member(command, "exchangeFor"); isGiven(v)) {
    std::string_view other = v->IsString() ? jsonText(*v) : std::string_view();
    if (other == saleOpId || !findSale(building.state, other)) throw EngineError("EXCHANGE_NEEDS_SALE", std::string(other));
    out.meta.AddMember("exchangeFor", jsonString(other, a), a);
  }
  Json facts(rapidjson::kObjectType);
  facts.AddMember("saleOpId", jsonString(saleOpId, a), a);
  Json lines(rapidjson::kArrayType);
  for (const auto& r : valued) {
    Json line(rapidjson::kObjectType);
    line.AddMember("index", Json(uint64_t(r.index)), a)
        .AddMember("qty", Json(r.qty), a)
        .AddMember("net", Json(r.net), a)
        .AddMember("tax", Json(r.tax), a)
        .AddMember("cost", Json(r.cost), a);
    lines.PushBack(line, a);
  }
  facts.AddMember("lines", lines, a);
  out.meta.AddMember("returns", facts, a);
}

ReturnQuote returnQuote(const State& state, std::string_view saleOpId, const Json& lines) {
  const Sale* sale = findSale(state, saleOpId);
  if (!sale) throw EngineError("SALE_NOT_FOUND", std::string(saleOpId));
  ReturnQuote quote;
  for (const auto& r : valuedReturn(soldSale(*sale), &lines)) {
    quote.net = safeAdd(quote.net, r.net, "net");
    quote.tax = safeAdd(quote.tax, r.tax, "tax");
  }
  quote.total = safeAdd(quote.net, quote.tax, "total");
  return quote;
}

std::optional<std::vector<SaleLineLeft>> saleLines(const State& state, std::string_view saleOpId) {
  const Sale* sale = findSale(state, saleOpId);
  if (!sale) return std::nullopt;
  SoldSale sold = soldSale(*sale);
  std::vector<SaleLineLeft> lines;
  lines.reserve(sold.lines.size());
  for (auto& l : sold.lines)
    lines.push_back({std::move(l.sku), l.amounts.qty, l.amounts.qty - l.amounts.rQty, std::move(l.unit), l.uQty});
  return lines;
}

}  // namespace qv
