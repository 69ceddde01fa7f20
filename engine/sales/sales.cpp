// The "sale" building step: a basket of lines becomes net amounts, tax, cost
// of goods and payments, in one event.
//
// Order, which decides the code a sale with several faults gets: known
// products and open-item names; tax rate; lines present; each line priced in
// command order (pricing.cpp); the coupon, spread over the lines by net;
// tax per line after the coupon; gift card; payments; paid against total;
// then the links to a ticket, a sale return and a quote, checked last.
//
// Lines follow the posting rule: Dr GIFT_CARDS, Dr each payment, Dr AR the
// unpaid rest, Cr SALES gross, Dr SALES_DISCOUNTS gross - net, Cr VAT_OUT,
// Dr COGS, Cr INVENTORY. Gross - net collects line discounts, offers and the
// coupon, so the lines balance by construction.
#include <cassert>

#include "engine/base/canonical.h"
#include "engine/base/forbidden.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/catalogue/catalogue.h"
#include "engine/customers/links.h"
#include "engine/sales/pricing.h"
#include "engine/sales/sales.h"
#include "engine/sales/sales_parts.h"

namespace qv {

namespace {

void checkBeforePricing(const State& state, const Json* lines) {
  if (!lines || !lines->IsArray()) return;
  for (const auto& line : lines->GetArray()) {
    std::string_view sku = textMember(line, "sku").value_or("");
    if (sku != OPEN_ITEM_SKU) {
      requireKnownProduct(state, sku);
      continue;
    }
    std::string_view name = trimBlanks(textMember(line, "name").value_or(""));
    if (!name.empty() && isForbiddenItem(name)) throw EngineError("FORBIDDEN_ITEM", std::string(name));
  }
}

struct Totals {
  int64_t gross = 0, net = 0, tax = 0, cost = 0, total = 0;
};

Totals taxAndTotals(std::vector<PricedLine>& lines, int64_t taxRateBp) {
  Totals t;
  for (auto& line : lines) {
    line.tax = mulDivRound(line.net, taxRateBp, BP_SCALE);
    t.gross = safeAdd(t.gross, line.gross, "gross");
    t.net = safeAdd(t.net, line.net, "net");
    t.tax = safeAdd(t.tax, line.tax, "tax");
    t.cost = safeAdd(t.cost, line.cost, "cost");
  }
  t.total = safeAdd(t.net, t.tax, "total");
  return t;
}

// The gift-card part of a payment: Dr GIFT_CARDS, party the card.
int64_t payByGift(const State& state, const Json* gift, std::string_view day, Built& out) {
  if (!isGiven(gift)) return 0;
  std::string code = codeOf(member(*gift, "code"));
  auto card = state.gifts.find(code);
  if (card == state.gifts.end()) throw EngineError("GIFT_NOT_FOUND");
  if (auto until = state.giftUntil.find(code); until != state.giftUntil.end() && until->second < day)
    throw EngineError("GIFT_EXPIRED");
  int64_t amount = requirePositive(member(*gift, "amount"), "gift");
  if (amount > card->second) throw EngineError("GIFT_NOT_ENOUGH");
  out.debit("GIFT_CARDS", amount, code);
  return amount;
}

std::optional<std::string_view> linkOf(const Json& command, std::string_view key) {
  const Json* v = member(command, key);
  if (!isGiven(v)) return std::nullopt;
  return v->IsString() ? jsonText(*v) : std::string_view();
}

void checkLinks(const State& state, const Json& command, std::string_view day, Built& out) {
  JsonAlloc& a = out.meta.GetAllocator();
  if (auto ticketId = linkOf(command, "ticketId")) {
    auto ticket = ticketFor(state, *ticketId);
    if (!ticket) throw EngineError("TICKET_NOT_FOUND", std::string(*ticketId));
    if (ticket->closed) throw EngineError("TICKET_CLOSED", std::string(*ticketId));
  }
  if (auto returned = linkOf(command, "exchangeOf")) {
    if (!state.saleReturns.count(*returned)) throw EngineError("EXCHANGE_NEEDS_RETURN", std::string(*returned));
    out.meta.AddMember("exchangeOf", jsonString(*returned, a), a);
  }
  if (auto quoteOpId = linkOf(command, "quoteOpId")) {
    auto quote = quoteFor(state, *quoteOpId);
    if (!quote) throw EngineError("QUOTE_NOT_FOUND", std::string(*quoteOpId));
    if (quote->used) throw EngineError("QUOTE_USED", std::string(*quoteOpId));
    if (quote->validUntil < day) throw EngineError("QUOTE_EXPIRED", std::string(*quoteOpId));
    out.meta.AddMember("quoteUsed", jsonString(*quoteOpId, a), a);
  }
}

void addSaleFacts(const Json& command, std::string_view loc, std::string_view customer,
                  const std::vector<PricedLine>& lines, Built& out) {
  JsonAlloc& a = out.meta.GetAllocator();
  Json sale(rapidjson::kObjectType);
  sale.AddMember("loc", jsonString(loc, a), a);
  if (!customer.empty()) sale.AddMember("customerId", jsonString(customer, a), a);
  Json priced(rapidjson::kArrayType);
  for (const auto& line : lines) priced.PushBack(pricedLineJson(line, a), a);
  sale.AddMember("lines", priced, a);
  if (auto ticketId = linkOf(command, "ticketId")) sale.AddMember("ticketId", jsonString(*ticketId, a), a);
  out.meta.AddMember("sale", sale, a);
}

}  // namespace

void buildSale(Building& building, const Json& command, Built& out) {
  const State& state = building.state;
  const Json* lines = member(command, "lines");
  checkBeforePricing(state, lines);
  int64_t taxRateBp = requireNonNegative(member(command, "taxRateBp"), "taxRateBp");
  if (!lines || !lines->IsArray() || lines->Empty()) throw EngineError("NO_LINES");
  std::string_view loc = textMember(command, "loc").value_or("");
  std::string_view day = textMember(command, "date").value_or("");
  std::string_view customer = trimBlanks(textMember(command, "customerId").value_or(""));

  std::vector<PricedLine> priced;
  priced.reserve(lines->Size());
  int64_t gross = 0;
  for (const auto& line : lines->GetArray()) {
    priced.push_back(priceLine(building, out, line, loc, day));
    gross = safeAdd(gross, priced.back().gross, "gross");
  }

  if (const Json* coupon = member(command, "coupon"); isGiven(coupon)) {
    std::string code = codeOf(coupon);
    int64_t net = 0;
    for (const auto& line : priced) net = safeAdd(net, line.net, "net");
    int64_t amount = couponAmount(state, code, net, day, customer);
    spreadCoupon(priced, amount);
    JsonAlloc& a = out.meta.GetAllocator();
    Json used(rapidjson::kObjectType);
    used.AddMember("code", jsonString(code, a), a).AddMember("amount", Json(amount), a);
    out.meta.AddMember("couponUsed", used, a);
  }
  Totals t = taxAndTotals(priced, taxRateBp);

  // Stock moves were added while pricing; the payment lines go first.
  int64_t gift = payByGift(state, member(command, "gift"), day, out);
  // A preview prices the basket before anyone pays: no payments at all.
  std::vector<MoneyPart> payments =
      building.previewing ? std::vector<MoneyPart>{} : moneyParts(member(command, "payments"), "payment");
  int64_t paid = safeAdd(sumOf(payments, "payment"), gift, "paid");
  if (paid > t.total) throw EngineError("OVERPAID");
  if (paid < t.total && customer.empty() && !building.previewing) throw EngineError("UNPAID_NO_CUSTOMER");
  for (const auto& p : payments) out.debit(p.account, p.amount);
  out.debit("AR", t.total - paid, std::string(customer));
  out.credit("SALES", gross);
  out.debit("SALES_DISCOUNTS", gross - t.net);
  out.credit("VAT_OUT", t.tax);
  out.debit("COGS", t.cost);
  out.credit("INVENTORY", t.cost);

  checkLinks(state, command, day, out);
  addSaleFacts(command, loc, customer, priced, out);
}

std::string salePreview(const Built& built) {
  rapidjson::Document preview(rapidjson::kObjectType);
  JsonAlloc& a = preview.GetAllocator();
  const Json& lines = built.meta["sale"]["lines"];
  int64_t net = 0, tax = 0;
  for (const auto& line : lines.GetArray()) {
    net = safeAdd(net, line["net"].GetInt64(), "net");
    tax = safeAdd(tax, line["tax"].GetInt64(), "tax");
  }
  preview.AddMember("lines", Json(lines, a), a)
      .AddMember("net", Json(net), a)
      .AddMember("tax", Json(tax), a)
      .AddMember("total", Json(safeAdd(net, tax, "total")), a);
  if (const Json* coupon = member(built.meta, "couponUsed")) preview.AddMember("coupon", Json((*coupon)["amount"], a), a);
  return canonicalJson(preview);
}

std::string productCategory(const State& state, std::string_view sku) {
  auto it = state.products.find(sku);
  if (it == state.products.end()) return {};
  rapidjson::Document record;
  parseJson(it->second.record, record, record.GetAllocator());
  return std::string(textMember(record, "category").value_or(""));
}

std::optional<OfferChoice> offerFor(const State& state, std::string_view sku, int64_t baseQty, int64_t unitPrice,
                                    int64_t lineQty, std::string_view day) {
  if (!state.products.count(sku)) return std::nullopt;
  return bestOffer(state, sku, productCategory(state, sku), baseQty, unitPrice, lineQty, day);
}

}  // namespace qv
