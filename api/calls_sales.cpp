// The calls of sales and returns and their promotions, each named as the
// engine names it. Records held as canonical text are written as they are;
// other results are built as JSON values and written canonically.
#include "api/args.h"
#include "api/calls.h"
#include "engine/sales/sales.h"

namespace qv::api {

namespace {

struct Out {
  rapidjson::Document doc;
  JsonAlloc& a = doc.GetAllocator();
  Json text(std::string_view s) { return Json(s.data(), rapidjson::SizeType(s.size()), a); }
  Json object() { return Json(rapidjson::kObjectType); }
};

std::string previewSaleCall(LedgerEngine& engine, const Json& args) {
  return engine.previewSale(objectArg(args, "command"));
}

std::string offerForCall(LedgerEngine& engine, const Json& args) {
  auto offer = offerFor(engine.state(), textArg(args, "sku"), integerArg(args, "baseQty"), integerArg(args, "unitPrice"),
                        integerArg(args, "lineQty"), textArg(args, "day"));
  if (!offer) return "null";
  Out o;
  Json r = o.object();
  r.AddMember("amount", Json(offer->amount), o.a).AddMember("id", o.text(offer->id), o.a).AddMember("name", o.text(offer->name), o.a);
  return canonicalJson(r);
}

std::string couponQuoteCall(LedgerEngine& engine, const Json& args) {
  std::string_view customer = textOrEmpty(args, "customer");
  CouponQuote q =
      couponQuote(engine.state(), textArg(args, "code"), integerArg(args, "total"), textArg(args, "day"), customer);
  Out o;
  Json r = o.object();
  if (q.amount) r.AddMember("amount", Json(*q.amount), o.a);
  else r.AddMember("error", o.text(q.error), o.a);
  return canonicalJson(r);
}

std::string returnQuoteCall(LedgerEngine& engine, const Json& args) {
  ReturnQuote q = returnQuote(engine.state(), textArg(args, "saleOpId"), listArg(args, "lines"));
  Out o;
  Json r = o.object();
  r.AddMember("net", Json(q.net), o.a).AddMember("tax", Json(q.tax), o.a).AddMember("total", Json(q.total), o.a);
  return canonicalJson(r);
}

std::string saleLinesCall(LedgerEngine& engine, const Json& args) {
  auto lines = saleLines(engine.state(), textArg(args, "saleOpId"));
  if (!lines) return "null";
  Out o;
  Json list(rapidjson::kArrayType);
  for (const auto& l : *lines) {
    Json r = o.object();
    r.AddMember("sku", o.text(l.sku), o.a).AddMember("qty", Json(l.qty), o.a).AddMember("left", Json(l.left), o.a);
    if (l.unit) r.AddMember("unit", o.text(*l.unit), o.a).AddMember("uQty", Json(*l.uQty), o.a);
    list.PushBack(r, o.a);
  }
  return canonicalJson(list);
}

std::string openItemSuggestionsCall(LedgerEngine& engine, const Json& args) {
  int64_t minCount = integerIfGiven(args, "minCount", 3);
  Out o;
  Json list(rapidjson::kArrayType);
  for (const auto& s : openItemSuggestions(engine.state(), minCount)) {
    Json r = o.object();
    r.AddMember("count", Json(s.count), o.a)
        .AddMember("name", o.text(s.name), o.a)
        .AddMember("price", Json(s.price), o.a)
        .AddMember("qty", Json(s.qty), o.a);
    list.PushBack(r, o.a);
  }
  return canonicalJson(list);
}

std::string offersCall(LedgerEngine& engine, const Json&) { return listOf(offers(engine.state())); }

std::string couponsCall(LedgerEngine& engine, const Json&) { return listOf(coupons(engine.state())); }

std::string giftBalanceCall(LedgerEngine& engine, const Json& args) {
  return jsonIntegerOrNull(giftBalance(engine.state(), textArg(args, "code")));
}

std::string giftCardsCall(LedgerEngine& engine, const Json&) {
  Out o;
  Json list(rapidjson::kArrayType);
  for (const auto& card : giftCards(engine.state())) {
    Json r = o.object();
    r.AddMember("balance", Json(card.balance), o.a).AddMember("code", o.text(card.code), o.a);
    if (card.until) r.AddMember("until", o.text(*card.until), o.a);
    list.PushBack(r, o.a);
  }
  return canonicalJson(list);
}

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
};

}  // namespace

std::span<const Call> salesCalls() { return kSalesCalls; }

}  // namespace qv::api
