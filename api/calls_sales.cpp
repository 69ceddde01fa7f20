// The calls of sales and returns and their promotions, each named as the
// engine names it. Records held as canonical text are written as they are;
// other results are built as JSON values and written canonically.
#include "api/args.h"
#include "api/calls.h"
#include "api/result.h"
#include "engine/sales/sales.h"
#include "engine/sales/till.h"

namespace qv::api {

namespace {

// Serves the till and after-sale screens: sale preview, offers, coupons, returns, remaining sale
// lines, open-item suggestions, gift cards, payment split, cart pricing and refunds by method.
// Preview and the record lists pass engine text through unchanged. Other results are built with a
// ResultWriter and written canonically. Optional members such as unit, name or until are added
// only when present. refundsByMethod loads the sale's stored event and parses it first.
// kSalesCalls binds each name to its function and argument spec, and salesCalls exposes that
// table.
std::string previewSaleCall(LedgerEngine& engine, const Json& args) {
  // The command object is handed to the engine as it is, and the engine's text is returned
  // unchanged.
  return engine.previewSale(objectArg(args, "command"));
}

std::string offerForCall(LedgerEngine& engine, const Json& args) {
  auto offer = offerFor(engine.state(), textArg(args, "sku"), integerArg(args, "baseQty"), integerArg(args, "unitPrice"),
                        integerArg(args, "lineQty"), textArg(args, "day"));
  // No offer gives null instead of an object.
  if (!offer) return "null";
  ResultWriter o;
  Json r = o.object();
  o.put(r, "amount", offer->amount);
  o.put(r, "id", offer->id);
  o.put(r, "name", offer->name);
  return o.write(r);
}

std::string couponQuoteCall(LedgerEngine& engine, const Json& args) {
  // An absent customer is passed as empty text.
  std::string_view customer = textOrEmpty(args, "customer");
  CouponQuote q =
      couponQuote(engine.state(), textArg(args, "code"), integerArg(args, "total"), textArg(args, "day"), customer);
  ResultWriter o;
  Json r = o.object();
  // The quote writes either amount or error, never both.
  if (q.amount) o.put(r, "amount", *q.amount);
  else o.put(r, "error", q.error);
  return o.write(r);
}

std::string returnQuoteCall(LedgerEngine& engine, const Json& args) {
  // The lines list is passed as raw JSON for returnQuote to read.
  ReturnQuote q = returnQuote(engine.state(), textArg(args, "saleOpId"), listArg(args, "lines"));
  ResultWriter o;
  Json r = o.object();
  o.numbers(r, {{"net", q.net}, {"tax", q.tax}, {"total", q.total}});
  return o.write(r);
}

std::string saleLinesCall(LedgerEngine& engine, const Json& args) {
  auto lines = saleLines(engine.state(), textArg(args, "saleOpId"));
  // An unknown sale gives null, while a known sale with no lines gives "[]".
  if (!lines) return "null";
  ResultWriter o;
  return o.write(o.list(*lines, [&o](const SaleLineLeft& l) {
    Json r = o.object();
    o.put(r, "sku", l.sku);
    o.numbers(r, {{"qty", l.qty}, {"left", l.left}});
    if (l.unit) {
      o.put(r, "unit", *l.unit);
      // uQty is dereferenced only inside the unit branch, so it must be set whenever unit is.
      o.put(r, "uQty", *l.uQty);
    }
    return r;
  }));
}

std::string openItemSuggestionsCall(LedgerEngine& engine, const Json& args) {
  // minCount defaults to 3 when not given.
  int64_t minCount = integerIfGiven(args, "minCount", 3);
  ResultWriter o;
  return o.write(o.list(openItemSuggestions(engine.state(), minCount), [&o](const OpenItemSuggestion& s) {
    Json r = o.object();
    o.put(r, "name", s.name);
    o.numbers(r, {{"count", s.count}, {"price", s.price}, {"qty", s.qty}});
    return r;
  }));
}

std::string offersCall(LedgerEngine& engine, const Json&) { return listOf(offers(engine.state())); }

std::string couponsCall(LedgerEngine& engine, const Json&) { return listOf(coupons(engine.state())); }

std::string giftBalanceCall(LedgerEngine& engine, const Json& args) {
  // jsonIntegerOrNull writes whatever giftBalance returns for the code.
  return jsonIntegerOrNull(giftBalance(engine.state(), textArg(args, "code")));
}

std::string giftCardsCall(LedgerEngine& engine, const Json&) {
  ResultWriter o;
  return o.write(o.list(giftCards(engine.state()), [&o](const GiftCard& card) {
    Json r = o.object();
    o.put(r, "balance", card.balance);
    o.put(r, "code", card.code);
    if (card.until) o.put(r, "until", *card.until);
    return r;
  }));
}

std::string paymentSplitCall(LedgerEngine&, const Json& args) {
  // The engine is not used. card, wallet, received and currency are text that may be absent and
  // arrive as empty.
  PaymentSplit s = paymentSplit(integerArg(args, "due"), textOrEmpty(args, "card"), textOrEmpty(args, "wallet"),
                                textOrEmpty(args, "received"), textOrEmpty(args, "currency"));
  ResultWriter o;
  Json r = o.object();
  o.flag(r, "bad", s.bad);
  // The numbers are added in alphabetical key order, and received follows only when present.
  o.numbers(r, {{"card", s.card}, {"cashUsed", s.cashUsed}, {"change", s.change}, {"credit", s.credit}, {"rest", s.rest}, {"wallet", s.wallet}});
  if (s.received) o.put(r, "received", *s.received);
  return o.write(r);
}

std::string tillLinesCall(LedgerEngine& engine, const Json& args) {
  ResultWriter o;
  return o.write(o.list(priceTillLines(engine.state(), listArg(args, "cart")), [&o](const TillLine& l) {
    Json r = o.object();
    o.put(r, "sku", l.sku);
    o.numbers(r, {{"amount", l.amount}, {"discount", l.discount}, {"qty", l.qty}, {"unitPrice", l.unitPrice}});
    if (l.unit) o.put(r, "unit", *l.unit);
    if (l.name) o.put(r, "name", *l.name);
    return r;
  }));
}

std::string refundsByMethodCall(LedgerEngine& engine, const Json& args) {
  // The sale is fetched by its opId from the log, and an unknown id throws SALE_NOT_FOUND carrying
  // that id.
  auto text = engine.eventOf(textArg(args, "saleOpId"));
  if (!text) throw EngineError("SALE_NOT_FOUND", std::string(textArg(args, "saleOpId")));
  rapidjson::Document event;
  // The stored text is parsed into a document so refundsByMethod can read its members. The
  // document owns the parsed values for the length of the call.
  parseJson(*text, event, event.GetAllocator());
  ResultWriter o;
  return o.write(o.list(refundsByMethod(event, integerArg(args, "total")), [&o](const MoneyPart& p) {
    Json r = o.object();
    o.put(r, "account", p.account);
    o.put(r, "amount", p.amount);
    return r;
  }));
}

// Each entry is a call name, its function and its argument spec. A "?" marks an argument that may
// be omitted.
constexpr Call kSalesCalls[] = {
    {"previewSale", previewSaleCall, "command:object"},
    {"offerFor", offerForCall, "sku:text baseQty:integer unitPrice:integer lineQty:integer day:text"},
    {"couponQuote", couponQuoteCall, "code:text total:integer day:text customer?:text"},
    {"returnQuote", returnQuoteCall, "saleOpId:text lines:list"},
    {"saleLines", saleLinesCall, "saleOpId:text"},
    {"openItemSuggestions", openItemSuggestionsCall, "minCount?:integer"},
    {"offers", offersCall, ""},
    {"coupons", couponsCall, ""},
    {"giftBalance", giftBalanceCall, "code:text"},
    {"giftCards", giftCardsCall, ""},
    {"tillLines", tillLinesCall, "cart:list"},
    {"refundsByMethod", refundsByMethodCall, "saleOpId:text total:integer"},
    {"paymentSplit", paymentSplitCall, "due:integer card?:text wallet?:text received?:text currency?:text"},
};

}  // namespace

// Returns a view of the static table, valid for the whole program.
std::span<const Call> salesCalls() { return kSalesCalls; }

}  // namespace qv::api
