/*
 * Checks how the sales engine picks an automatic offer for a sale line, and how coupons are
 * stored, used up and quoted. Offers and coupons are posted as upsert commands on a fixture shop.
 * They are then read back through offerFor, offers, coupons and couponQuote on the engine state,
 * or through the offer member of a posted sale's lines. Percent values are in hundredths of a
 * percent, so 1000 is 10 %. The two helpers only build JSON text and flatten the chosen offer for
 * comparison.
 */
#include <gtest/gtest.h>

#include "engine/sales/sales.h"
#include "engine/tests/sales_fixture.h"

namespace qv {
namespace {

using namespace testing;

// Builds an offer's JSON from raw member texts: target and terms are spliced in as given, so each
// must already be one or more complete "key":value members; the name is always "Offer " followed
// by the id, and the default range is used when no dates are passed.
std::string offer(std::string_view id, std::string_view target, std::string_view terms,
                  std::string_view dates = R"("from":"2026-03-01","to":"2026-03-31")") {
  return R"({"id":")" + std::string(id) + R"(","name":"Offer )" + std::string(id) + "\"," + std::string(target) + "," +
         std::string(terms) + "," + std::string(dates) + "}";
}

// Flattens offerFor's result to "id amount" or "none", so one string checks both the winner and
// its amount; the default day lies inside the default offer range.
std::string best(const Shop& shop, std::string_view sku, int64_t baseQty, int64_t unitPrice, int64_t lineQty,
                 std::string_view day = "2026-03-02") {
  auto o = offerFor(shop.engine.state(), sku, baseQty, unitPrice, lineQty, day);
  return o ? o->id + " " + std::to_string(o->amount) : "none";
}

TEST(OfferFor, TheHighestAmountWinsAndTiesGoToTheEarliest) {
  Shop shop = cornerShop();
  int n = 0;
  // Each save posts under a fresh op id (of1, of2, ...) from the counter, so every save is a
  // distinct command even when it re-saves an offer id.
  auto save = [&](std::string_view o) { shop.post(offerUpsert("of" + std::to_string(++n), o)); };
  save(offer("tea10", R"("sku":"tea")", R"("kind":"pct","value":1000)"));
  save(offer("drinks", R"("category":"drinks")", R"("kind":"amount","value":100)"));
  save(offer("rice3", R"("sku":"rice")", R"("kind":"bogo","buy":2,"free":1)"));
  save(offer("plain", R"("category":"")", R"("kind":"pct","value":1000)"));
  save(offer("off", R"("sku":"tea")", R"("kind":"pct","value":9000,"active":false)"));
  save(offer("april", R"("sku":"tea")", R"("kind":"pct","value":9000)", R"("from":"2026-04-01","to":"2026-04-30")"));
  struct Case {
    std::string sku;
    int64_t baseQty, unitPrice, lineQty;
    std::string day, expected;
  };
  // Worked amounts: 10 % of a 1500 line is 150; a box line priced 16000 gives 1600; buy 2 get 1 on
  // seven units frees two whole units of 1000, i.e. 2000, while 2.5 units frees none, so the 10 %
  // plain offer wins with 250; in April only the 90 % dated offer is live, giving 1350, since the
  // inactive one never applies.
  const Case cases[] = {
      {"tea", 1000, 1500, 1000, "2026-03-02", "tea10 150"},       // 10 % beats 100 per piece
      {"tea", 12000, 16000, 1000, "2026-03-02", "tea10 1600"},    // a box: its price, its pieces
      {"latte", 1000, 2500, 1000, "2026-03-02", "drinks 100"},    // category offer
      {"rice", 7000, 1000, 7000, "2026-03-02", "rice3 2000"},     // two whole units free of seven
      {"rice", 2500, 1000, 2500, "2026-03-02", "plain 250"},      // 2.5 kg: no whole free unit
      {"pen", 1000, 1500, 1000, "2026-03-02", "plain 150"},       // category "" = no category
      {"tea", 1000, 1500, 1000, "2026-04-02", "april 1350"},      // inactive never, dated by day
      {"tea", 1000, 1500, 1000, "2026-05-02", "none"},            // every offer has ended
      {"ghost", 1000, 1500, 1000, "2026-03-02", "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(best(shop, c.sku, c.baseQty, c.unitPrice, c.lineQty, c.day), c.expected) << c.sku << " " << c.day;

  save(offer("tea10b", R"("sku":"tea")", R"("kind":"pct","value":1000)"));  // ties with tea10
  // tea10 still wins, because an equal amount does not displace the offer saved earlier.
  EXPECT_EQ(best(shop, "tea", 1000, 1500, 1000), "tea10 150");
  save(offer("tea200", R"("sku":"tea")", R"("kind":"amount","value":200)"));
  // A flat 200 beats 10 % of 1500, which is 150.
  EXPECT_EQ(best(shop, "tea", 1000, 1500, 1000), "tea200 200");
  // Re-saved onto another target, an offer leaves its old one at once.
  save(offer("tea200", R"("category":"")", R"("kind":"amount","value":200)"));
  // Tea falls back to tea10, and pen now gets 200 from the no-category target, above plain's 150.
  EXPECT_EQ(best(shop, "tea", 1000, 1500, 1000), "tea10 150");
  EXPECT_EQ(best(shop, "pen", 1000, 1500, 1000), "tea200 200");
  // Re-saving replaced the stored offer instead of adding one: eight distinct ids were saved, and
  // tea200 still sits last.
  EXPECT_EQ(offers(shop.engine.state()).size(), 8u);
  EXPECT_TRUE(offers(shop.engine.state())[7].find(R"("id":"tea200")") != std::string::npos);
}

TEST(OfferFor, ASaleTakesTheOfferCappedAtWhatTheLineHasLeft) {
  Shop shop = cornerShop();
  shop.post(offerUpsert("of1", offer("tea3", R"("sku":"tea")", R"("kind":"bogo","buy":2,"free":1)")));
  // Buy 2 get 1 on seven units of 1000 takes 2000 off, so the line nets 5000, exactly the cash
  // paid.
  std::string event(shop.post(sale("s1", line("tea", 7000, 1000), cash(5000))).event);
  EXPECT_EQ(saleLinesOf(event), R"([{"cost":7000,"net":5000,"offer":{"amount":2000,"id":"tea3"},"qty":7000,"sku":"tea","tax":0}])");
  shop.post(offerUpsert("of2", offer("big", R"("sku":"pen")", R"("kind":"amount","value":5000)")));
  // The 1000 manual discount leaves 500 of the 1500 line, so the 5000 offer is capped at 500 and
  // the line nets 0.
  event = shop.post(sale("s2", line("pen", 1000, 1500, R"("discount":1000)"))).event;
  EXPECT_EQ(saleLinesOf(event), R"([{"cost":800,"net":0,"offer":{"amount":500,"id":"big"},"qty":1000,"sku":"pen","tax":0}])");
}

TEST(Coupon, ReSavingKeepsTheUseCountAndMaxUsesStopsTheNextSale) {
  Shop shop = cornerShop();
  std::string once = R"({"code":"once","kind":"pct","value":1000,"maxUses":1,"from":"2026-03-01","to":"2026-03-31"})";
  shop.post(couponUpsert("c1", once));
  // The coupon was saved in lower case and is matched here by the upper-case code; 10 % off 1500
  // leaves 1350 to pay.
  shop.post(sale("s1", line("pen", 1000, 1500), R"("coupon":"ONCE",)" + cash(1350)));
  shop.post(couponUpsert("c2", R"({"code":"ONCE","kind":"pct","value":2000,"maxUses":1,"minTotal":0,"customerId":"  ","from":"2026-03-01","to":"2026-03-31"})"));
  // One record holds both saves: value is now 20 % but used stays 1, active defaults to true, and
  // the zero minTotal and blank customerId are left out.
  EXPECT_EQ(coupons(shop.engine.state())[0],
            R"({"active":true,"code":"ONCE","from":"2026-03-01","kind":"pct","maxUses":1,"to":"2026-03-31","used":1,"value":2000})");
  // With used equal to maxUses, the next sale is refused even though the coupon was re-saved.
  EXPECT_EQ(shop.refusal(sale("s2", line("pen", 1000, 1500), R"("coupon":"ONCE",)" + cash(1200))), "COUPON_USED_UP");
}

TEST(CouponQuote, GivesTheAmountOrTheCouponsRefusal) {
  Shop shop = cornerShop();
  shop.post(couponUpsert("c1", R"({"code":"TEN","kind":"pct","value":1000,"minTotal":500,"from":"2026-03-01","to":"2026-03-31"})"));
  shop.post(couponUpsert("c2", R"({"code":"VIP","kind":"amount","value":300,"customerId":"cus-1","from":"2026-03-01","to":"2026-03-31"})"));
  shop.post(couponUpsert("c3", R"({"code":"OFF","kind":"amount","value":300,"active":false,"from":"2026-03-01","to":"2026-03-31"})"));
  auto quote = [&](std::string_view code, int64_t total, std::string_view day, std::string_view customer) {
    CouponQuote q = couponQuote(shop.engine.state(), code, total, day, customer);
    // Gives the amount as text when the quote has one, otherwise its error code.
    return q.amount ? std::to_string(*q.amount) : q.error;
  };
  // The code is trimmed and matched regardless of case; 10 % of 1005 is 100.5, rounded up to 101.
  EXPECT_EQ(quote(" ten ", 1005, "2026-03-02", ""), "101");
  // 499 is one below the minTotal of 500.
  EXPECT_EQ(quote("TEN", 499, "2026-03-02", ""), "COUPON_MIN_TOTAL");
  EXPECT_EQ(quote("TEN", 1000, "2026-04-01", ""), "COUPON_EXPIRED");
  EXPECT_EQ(quote("VIP", 200, "2026-03-02", "cus-1"), "200");  // never more than the total
  EXPECT_EQ(quote("VIP", 1000, "2026-03-02", "cus-2"), "COUPON_OTHER_CUSTOMER");
  // An inactive coupon answers exactly like an unknown code.
  EXPECT_EQ(quote("OFF", 1000, "2026-03-02", ""), "COUPON_NOT_FOUND");
  EXPECT_EQ(quote("NONE", 1000, "2026-03-02", ""), "COUPON_NOT_FOUND");
}

}  // namespace
}  // namespace qv
