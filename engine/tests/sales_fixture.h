// A corner shop for the sales tests: cash in the drawer, a small catalogue
// (plain goods, a pack, a made drink with add-ons, goods sold by weight) and
// stock of each, plus writers of the sales area's commands.
#pragma once

#include <string>
#include <string_view>

#include "engine/tests/catalogue_fixture.h"

namespace qv::testing {

// Builds a sale at loc shop with taxRateBp 0. lines is the comma-joined text of line() calls,
// placed raw in the list. more, if given, is further member text without braces, appended after a
// comma, such as what cash() returns.
inline std::string sale(std::string_view opId, std::string_view lines, std::string_view more = "",
                        std::string_view date = "2026-03-02") {
  return command("sale", opId,
                 R"("loc":"shop","taxRateBp":0,"lines":[)" + std::string(lines) + "]" +
                     (more.empty() ? "" : "," + std::string(more)),
                 date);
}

// qty and unitPrice go in as integers, and more is appended inside the line object. In the tests,
// a qty of 1000 at unitPrice 1500 comes to 1500, so qty counts thousandths of a unit.
inline std::string line(std::string_view sku, int64_t qty, int64_t unitPrice, std::string_view more = "") {
  return R"({"sku":")" + std::string(sku) + R"(","qty":)" + std::to_string(qty) + R"(,"unitPrice":)" +
         std::to_string(unitPrice) + (more.empty() ? "" : "," + std::string(more)) + "}";
}

// Returns a payments member rather than a full object, with one payment into CASH:main unless
// another account is named. Pass it as more.
inline std::string cash(int64_t amount, std::string_view account = "CASH:main") {
  return R"("payments":[{"account":")" + std::string(account) + R"(","amount":)" + std::to_string(amount) + "}]";
}

// Unlike sale, this passes no date on to command.
inline std::string saleReturn(std::string_view opId, std::string_view saleOpId, std::string_view lines,
                              std::string_view more = "") {
  return command("saleReturn", opId,
                 R"("saleOpId":")" + std::string(saleOpId) + R"(","lines":[)" + std::string(lines) + "]" +
                     (more.empty() ? "" : "," + std::string(more)));
}

// index picks a line of the sale being returned, zero-based as the refusal tests show; qty uses
// the same units as the sale line's qty.
inline std::string returned(int64_t index, int64_t qty) {
  return R"({"index":)" + std::to_string(index) + R"(,"qty":)" + std::to_string(qty) + "}";
}

// Refunds always go to CASH:main.
inline std::string refund(int64_t amount) {
  return R"("refunds":[{"account":"CASH:main","amount":)" + std::to_string(amount) + "}]";
}

inline std::string offerUpsert(std::string_view opId, std::string_view offer, std::string_view date = "2026-03-02") {
  return command("offerUpsert", opId, "\"offer\":" + std::string(offer), date);
}

inline std::string couponUpsert(std::string_view opId, std::string_view coupon, std::string_view date = "2026-03-02") {
  return command("couponUpsert", opId, "\"coupon\":" + std::string(coupon), date);
}

inline std::string giftIssue(std::string_view opId, std::string_view members, std::string_view date = "2026-03-02") {
  return command("giftCardIssue", opId, members, date);
}

// The same command at another tax rate.
inline std::string taxed(std::string command, int64_t taxRateBp) {
  // Only the first "taxRateBp":0 is replaced. The command must contain it, since find returning
  // npos makes replace throw std::out_of_range.
  std::string zero = "\"taxRateBp\":0";
  command.replace(command.find(zero), zero.size(), "\"taxRateBp\":" + std::to_string(taxRateBp));
  return command;
}

inline Shop cornerShop() {
  Shop shop;
  shop.post(capital("cap", "2026-03-01", 100000));
  // Tea can also be sold by the box of 12 at 16000.
  shop.post(upsert("p-tea", R"({"sku":"tea","name":"Tea","price":1500,"category":"drinks","units":[{"id":"box","name":"Box","factor":12,"price":16000}]})"));
  shop.post(upsert("p-pen", R"({"sku":"pen","name":"Pen","price":1500})"));
  shop.post(upsert("p-milk", R"({"sku":"milk","name":"Milk","price":10})"));
  shop.post(upsert("p-coffee", R"({"sku":"coffee","name":"Coffee","price":200})"));
  shop.post(upsert("p-sugar", R"({"sku":"sugar","name":"Sugar","price":30})"));
  shop.post(upsert("p-rice", R"({"sku":"rice","name":"Rice","price":1000})"));
  // The latte draws milk and coffee from stock through its recipe. Its mods include a syrup with
  // its own sugar recipe, one with a negative price and one with a fractional price.
  shop.post(upsert("p-latte", R"({"sku":"latte","name":"Latte","price":2500,"category":"drinks",)"
                              R"("recipe":[{"sku":"milk","qty":200},{"sku":"coffee","qty":20}],)"
                              R"("mods":[{"id":"syrup","name":"Syrup","price":500,"recipe":[{"sku":"sugar","qty":10}]},)"
                              R"({"id":"shot","name":"Extra shot","price":300},)"
                              R"({"id":"neg","name":"Broken","price":-500},{"id":"half","name":"Half","price":2.5}]})"));
  shop.post(stockCount("s-tea", "tea", "shop", 100000, R"(,"unitCost":1000)"));
  // Counts are in the qty units of sale lines: pen's 10000 is exceeded by a sale of 99000.
  shop.post(stockCount("s-pen", "pen", "shop", 10000, R"(,"unitCost":800)"));
  shop.post(stockCount("s-milk", "milk", "shop", 100000, R"(,"unitCost":50)"));
  shop.post(stockCount("s-coffee", "coffee", "shop", 10000, R"(,"unitCost":1000)"));
  shop.post(stockCount("s-sugar", "sugar", "shop", 10000, R"(,"unitCost":200)"));
  shop.post(stockCount("s-rice", "rice", "shop", 50000, R"(,"unitCost":700)"));
  return shop;
}

// The `meta.sale.lines` of a sealed sale, as canonical text.
inline std::string saleLinesOf(std::string_view event) {
  // eventMember takes the meta member out of the event text. The sale lines are returned in
  // canonical form so tests can compare them as strings.
  JsonValue meta(eventMember(event, "meta"));
  return canonicalJson((*meta)["sale"]["lines"]);
}

}  // namespace qv::testing
