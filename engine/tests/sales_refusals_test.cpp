// Every code the sales area raises, and which one a command with several
// faults gets.
#include <gtest/gtest.h>

#include "engine/sales/sales.h"
#include "engine/tests/sales_fixture.h"

namespace qv {
namespace {

using namespace testing;

// The corner shop with coupons and cards in every state, a sale "s1" of one
// pen paid in cash, and its partial return "r1".
Shop shopWithPromotions() {
  // Each coupon below is set up for one refusal: OFF is inactive, OLD is dated in February, ONCE
  // allows a single use, VIP is tied to cus-1, and BIG needs a total of 100000.
  Shop shop = cornerShop();
  // Every coupon takes 50 off as an amount. more is appended right after the dates, so it must
  // start with a comma.
  auto coupon = [&](std::string_view opId, std::string_view code, std::string_view more,
                    std::string_view dates = R"("from":"2026-03-01","to":"2026-03-31")") {
    shop.post(couponUpsert(opId, R"({"code":")" + std::string(code) + R"(","kind":"amount","value":50,)" +
                                     std::string(dates) + std::string(more) + "}"));
  };
  coupon("c1", "SAVE50", "");
  coupon("c2", "OFF", R"(,"active":false)");
  coupon("c3", "OLD", "", R"("from":"2026-02-01","to":"2026-02-28")");
  coupon("c4", "ONCE", R"(,"maxUses":1)");
  coupon("c5", "VIP", R"(,"customerId":"cus-1")");
  coupon("c6", "BIG", R"(,"minTotal":100000)");
  // This spends ONCE's only use: 1500 for the pen less 50 leaves 1450 in cash, so ONCE is used up
  // from here on.
  shop.post(sale("used", line("pen", 1000, 1500), R"("coupon":"ONCE",)" + cash(1450)));
  // GIFT-001 holds 5000, paid in cash, until the end of March.
  shop.post(giftIssue("g1", R"("code":"GIFT-001","amount":5000,"until":"2026-03-31",)" + cash(5000), "2026-03-01"));
  // OLD-CARD runs only until 2026-03-01, so sales on the default day 2026-03-02 find it expired.
  shop.post(giftIssue("g2", R"("code":"OLD-CARD","amount":5000,"until":"2026-03-01")", "2026-03-01"));
  shop.post(sale("s1", line("pen", 2000, 1500), cash(3000)));
  shop.post(saleReturn("r1", "s1", returned(0, 1000), refund(1500)));
  return shop;
}

TEST(SalesRefusals, EveryCodeInItsPlace) {
  Shop shop = shopWithPromotions();
  // One pen at 1500 is the total the payment cases measure against: cash of 1499 leaves one
  // unpaid, and 1501 overpays.
  const std::string pen = line("pen", 1000, 1500);
  // Returns are checked against s1 after r1. A qty of 1001 is one more than the 1000 left, and a
  // refund of 1501 exceeds the 1500 value. A refund of 1499 leaves a balance with no customer, and
  // BANK, which no posting here fills, cannot pay 1500.
  struct Case {
    std::string command, refusal;
  };
  // Each case has one fault, and the expected text shows how it is checked. The open item's name
  // comes back trimmed. pen has no mod shot, which only the latte offers. A discount of 1501
  // exceeds the 1500 line. A gift of 1000 plus 501 in cash makes 1501. Payments given as an object
  // are echoed as canonical text. old-card finds OLD-CARD and " gift-001" finds GIFT-001, so gift
  // codes match after trimming and regardless of case.
  const Case cases[] = {
      // Before pricing, then line by line.
      {sale("x", line("ghost", 1000, 1)), "UNKNOWN_PRODUCT: ghost"},
      {sale("x", line("*open*", 1000, 1, R"("name":" Beer ")")), "FORBIDDEN_ITEM: Beer"},
      {taxed(sale("x", pen), -1), "NEGATIVE: taxRateBp must not be negative"},
      {sale("x", ""), "NO_LINES"},
      {command("sale", "x", R"("loc":"shop","taxRateBp":0)"), "NO_LINES"},
      {sale("x", line("pen", 0, 1500)), "NOT_POSITIVE: qty must be positive"},
      {sale("x", line("latte", 1000, 2500, R"("mods":["foam"])")), "UNKNOWN_MOD: latte/foam"},
      {sale("x", line("pen", 1000, 1500, R"("mods":["shot"])")), "UNKNOWN_MOD: pen/shot"},
      {sale("x", line("pen", 1000, 1500, R"("discount":1501)")), "DISCOUNT_TOO_BIG"},
      {sale("x", line("*open*", 1000, 1, R"("unit":"box")")), "UNKNOWN_UNIT: *open*"},
      {sale("x", line("tea", 1000, 1, R"("unit":"crate")")), "UNKNOWN_UNIT: tea/crate"},
      {sale("x", line("pen", 99000, 1500)), "INSUFFICIENT_STOCK: pen|shop"},
      {sale("x", line("latte", 1000000, 0)), "INSUFFICIENT_STOCK: milk|shop"},  // an ingredient runs short
      // Coupon.
      {sale("x", pen, R"("coupon":"NOPE")"), "COUPON_NOT_FOUND"},
      {sale("x", pen, R"("coupon":"OFF")"), "COUPON_NOT_FOUND"},
      {sale("x", pen, R"("coupon":"OLD")"), "COUPON_EXPIRED"},
      {sale("x", pen, R"("coupon":"ONCE")"), "COUPON_USED_UP"},
      {sale("x", pen, R"("coupon":"VIP","customerId":"cus-2")"), "COUPON_OTHER_CUSTOMER"},
      {sale("x", pen, R"("coupon":"BIG")"), "COUPON_MIN_TOTAL"},
      // Gift card, then payments.
      {sale("x", pen, R"("gift":{"code":"NOPE","amount":1})"), "GIFT_NOT_FOUND"},
      {sale("x", pen, R"("gift":{"code":"old-card","amount":1})"), "GIFT_EXPIRED"},
      {sale("x", pen, R"("gift":{"code":"GIFT-001","amount":0})"), "NOT_POSITIVE: gift must be positive"},
      {sale("x", pen, R"("gift":{"code":"GIFT-001","amount":5001})"), "GIFT_NOT_ENOUGH"},
      {sale("x", pen, R"("payments":[{"account":"AR","amount":1500}])"), "NOT_MONEY_ACCOUNT: AR"},
      {sale("x", pen, R"("payments":{"account":"CASH:main","amount":1500})"),
       R"(NOT_MONEY_ACCOUNT: {"account":"CASH:main","amount":1500})"},
      {sale("x", pen, R"("payments":[{"account":"CASH:main","amount":0}])"), "NOT_POSITIVE: payment must be positive"},
      {sale("x", pen, cash(1501)), "OVERPAID"},
      {sale("x", pen, R"("gift":{"code":"GIFT-001","amount":1000},)" + cash(501)), "OVERPAID"},
      {sale("x", pen, cash(1499)), "UNPAID_NO_CUSTOMER"},
      // Links, last.
      {sale("x", pen, R"("ticketId":"t1",)" + cash(1500)), "TICKET_NOT_FOUND: t1"},
      {sale("x", pen, R"("exchangeOf":"s1",)" + cash(1500)), "EXCHANGE_NEEDS_RETURN: s1"},
      {sale("x", pen, R"("quoteOpId":"q1",)" + cash(1500)), "QUOTE_NOT_FOUND: q1"},
      // Returns.
      {saleReturn("x", "nope", returned(0, 1)), "SALE_NOT_FOUND: nope"},
      {saleReturn("x", "s1", ""), "NO_LINES"},
      {saleReturn("x", "s1", returned(1, 1)), "BAD_LINE_INDEX: 1"},
      {saleReturn("x", "s1", R"({"index":"0","qty":1})"), R"(BAD_LINE_INDEX: "0")"},
      {saleReturn("x", "s1", returned(0, 0)), "NOT_POSITIVE: qty must be positive"},
      {saleReturn("x", "s1", returned(0, 1) + "," + returned(0, 1)), "DUPLICATE_LINE: 0"},
      {saleReturn("x", "s1", returned(0, 1001)), "RETURN_EXCEEDS_SALE: 0"},
      {saleReturn("x", "s1", returned(0, 1000), refund(1501)), "OVER_REFUND"},
      {saleReturn("x", "s1", returned(0, 1000), refund(1499)), "CREDIT_NO_CUSTOMER"},
      {saleReturn("x", "s1", returned(0, 1000), R"("refunds":[{"account":"BANK","amount":1500}])"),
       "INSUFFICIENT_FUNDS: BANK"},
      {saleReturn("x", "s1", returned(0, 1000), R"("exchangeFor":"s1",)" + refund(1500)), "EXCHANGE_NEEDS_SALE: s1"},
      {saleReturn("x", "s1", returned(0, 1000), R"("exchangeFor":"r1",)" + refund(1500)), "EXCHANGE_NEEDS_SALE: r1"},
      // Offers.
      {offerUpsert("x", R"({"id":"o","name":" ","kind":"pct","value":1,"sku":"pen","from":"2026-03-01","to":"2026-03-31"})"), "BAD_OFFER"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"half","value":1,"sku":"pen","from":"2026-03-01","to":"2026-03-31"})"), "BAD_OFFER"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"pct","value":1,"sku":"pen","from":"2026-03-31","to":"2026-03-01"})"), "BAD_OFFER"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"pct","value":1,"sku":"pen","category":"","from":"2026-03-01","to":"2026-03-31"})"),
       "BAD_OFFER: one product or one category"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"pct","value":1,"from":"2026-03-01","to":"2026-03-31"})"),
       "BAD_OFFER: one product or one category"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"pct","value":1,"sku":"ghost","from":"2026-03-01","to":"2026-03-31"})"),
       "UNKNOWN_PRODUCT: ghost"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"bogo","buy":2,"free":0,"sku":"pen","from":"2026-03-01","to":"2026-03-31"})"), "BAD_OFFER"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"pct","value":10001,"sku":"pen","from":"2026-03-01","to":"2026-03-31"})"), "BAD_OFFER"},
      {offerUpsert("x", R"({"id":"o","name":"O","kind":"amount","value":0,"sku":"pen","from":"2026-03-01","to":"2026-03-31"})"),
       "NOT_POSITIVE: value must be positive"},
      // Coupons.
      {couponUpsert("x", R"({"code":"AB","kind":"pct","value":1,"from":"2026-03-01","to":"2026-03-31"})"), "BAD_COUPON"},
      {couponUpsert("x", R"({"code":"A B","kind":"pct","value":1,"from":"2026-03-01","to":"2026-03-31"})"), "BAD_COUPON"},
      {couponUpsert("x", R"({"code":"ABC","kind":"bogo","value":1,"from":"2026-03-01","to":"2026-03-31"})"), "BAD_COUPON"},
      {couponUpsert("x", R"({"code":"ABC","kind":"pct","value":1,"from":"2026-03-01"})"), "BAD_COUPON"},
      {couponUpsert("x", R"({"code":"ABC","kind":"pct","value":0,"from":"2026-03-01","to":"2026-03-31"})"),
       "NOT_POSITIVE: value must be positive"},
      {couponUpsert("x", R"({"code":"ABC","kind":"pct","value":10001,"from":"2026-03-01","to":"2026-03-31"})"), "BAD_COUPON"},
      {couponUpsert("x", R"({"code":"ABC","kind":"pct","value":1,"minTotal":-1,"from":"2026-03-01","to":"2026-03-31"})"),
       "NEGATIVE: minTotal must not be negative"},
      {couponUpsert("x", R"({"code":"ABC","kind":"pct","value":1,"maxUses":0,"from":"2026-03-01","to":"2026-03-31"})"), "BAD_COUPON"},
      // Gift cards.
      {giftIssue("x", R"("code":"ABC","amount":1)"), "BAD_GIFT"},
      {giftIssue("x", R"("code":" gift-001","amount":1)"), "GIFT_EXISTS: GIFT-001"},
      {giftIssue("x", R"("code":"NEW-1","amount":0)"), "NOT_POSITIVE: amount must be positive"},
      {giftIssue("x", R"("code":"NEW-1","amount":1000,)" + cash(500)), "GIFT_PAY_MISMATCH"},
      {giftIssue("x", R"("code":"NEW-1","amount":1000,"until":"2026-03-01")"), "BAD_DATE: until"},
  };
  std::string before = shop.engine.snapshot();
  // Every case runs on the same shop; the snapshot check after the loop shows that none of them
  // changed it. Among the coupon cases, codes AB and A B are refused while ABC passes on to later
  // checks. A card issued until 2026-03-01 on 2026-03-02 is refused as BAD_DATE.
  for (const auto& c : cases) EXPECT_EQ(shop.refusal(c.command), c.refusal) << c.command;
  EXPECT_EQ(shop.engine.snapshot(), before);
  // Tickets and quotes are not in the engine yet, so "TICKET_CLOSED",
  // "QUOTE_USED" and "QUOTE_EXPIRED" cannot be reached: no ticket or quote
  // can be found to be closed, used or past its day.
}

// Each command carries two or more faults, and the expected refusal shows the order of checks. An
// unknown product comes before a negative tax rate, which comes before an empty list. Within a
// line, an unknown mod comes before a too-big discount, and lines go one at a time. Stock comes
// before coupon, coupon before gift, and gift before payments. The paid amount comes before the
// ticket, and the ticket before the exchange. For returns, the line index, size and refund come
// before the exchange link. An existing gift code comes before its amount.
TEST(SalesRefusals, ACommandWithSeveralFaultsGetsTheEarliestCheck) {
  Shop shop = shopWithPromotions();
  // One pen at 1500, so cash of 1600 overpays by 100 in the ticket case.
  const std::string pen = line("pen", 1000, 1500);
  const std::pair<std::string, std::string> cases[] = {
      {taxed(sale("x", line("ghost", 1000, 1)), -1), "UNKNOWN_PRODUCT: ghost"},
      {taxed(sale("x", ""), -1), "NEGATIVE: taxRateBp must not be negative"},
      {sale("x", line("latte", 1000, 100, R"("mods":["foam"],"discount":5000)")), "UNKNOWN_MOD: latte/foam"},
      {sale("x", line("pen", 1000, 1500, R"("discount":9999)") + "," + line("latte", 1000, 1, R"("mods":["foam"])")),
       "DISCOUNT_TOO_BIG"},
      {sale("x", line("pen", 99000, 1500), R"("coupon":"NOPE")"), "INSUFFICIENT_STOCK: pen|shop"},
      {sale("x", pen, R"("coupon":"NOPE","gift":{"code":"NOPE","amount":1})"), "COUPON_NOT_FOUND"},
      {sale("x", pen, R"("coupon":"VIP","customerId":"cus-2")" + std::string(R"(,"gift":{"code":"NOPE","amount":1})")),
       "COUPON_OTHER_CUSTOMER"},
      {sale("x", pen, R"("gift":{"code":"NOPE","amount":1},"payments":[{"account":"AR","amount":1}])"), "GIFT_NOT_FOUND"},
      {sale("x", pen, R"("ticketId":"t1",)" + cash(1600)), "OVERPAID"},
      {sale("x", pen, R"("ticketId":"t1","quoteOpId":"q1","exchangeOf":"s1",)" + cash(1500)), "TICKET_NOT_FOUND: t1"},
      {sale("x", pen, R"("quoteOpId":"q1","exchangeOf":"s1",)" + cash(1500)), "EXCHANGE_NEEDS_RETURN: s1"},
      {saleReturn("x", "s1", returned(3, 0) + "," + returned(0, 1)), "BAD_LINE_INDEX: 3"},
      {saleReturn("x", "s1", returned(0, 5000), R"("exchangeFor":"s1",)" + refund(99999)), "RETURN_EXCEEDS_SALE: 0"},
      {saleReturn("x", "s1", returned(0, 1000), R"("exchangeFor":"s1",)" + refund(99999)), "OVER_REFUND"},
      {giftIssue("x", R"("code":"GIFT-001","amount":0)"), "GIFT_EXISTS: GIFT-001"},
  };
  // Structured bindings split each pair, and the command is printed when its refusal differs.
  for (const auto& [command, refusal] : cases) EXPECT_EQ(shop.refusal(command), refusal) << command;
}

}  // namespace
}  // namespace qv
