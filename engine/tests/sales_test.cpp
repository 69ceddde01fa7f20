/*
 * Checks single sales and returns posted on the fixture's corner shop: the journal lines, stock
 * moves and sale meta sealed into each event, and the queries that read the state afterwards.
 * Amounts are whole units with tax rates and percentages in hundredths of a percent, and
 * quantities in thousandths of a piece. Every test starts from its own fresh shop, so none depends
 * on another's events.
 */
#include "engine/sales/sales.h"

#include <gtest/gtest.h>

#include "engine/books/books.h"
#include "engine/catalogue/stock.h"
#include "engine/tests/sales_fixture.h"

namespace qv {
namespace {

using namespace testing;

// Reads the "shop" location as "qty/value", for example "8000/6400" for eight pens worth 6400.
std::string stockText(const Shop& shop, std::string_view sku) {
  StockRecord r = stockOf(shop.engine.state(), sku, "shop");
  return std::to_string(r.qty) + "/" + std::to_string(r.value);
}

TEST(Sale, TwoPensWithADiscountAtFourteenPercent) {
  Shop shop = cornerShop();
  // Two pens at 1500 give 3000 gross. 300 off leaves a net of 2700, and 14 % tax on that is 378,
  // so 3078 is paid.
  std::string event(shop.post(taxed(sale("s1", line("pen", 2000, 1500, R"("discount":300)"), cash(3078)), 1400)).event);
  EXPECT_EQ(eventMember(event, "lines"),
            R"([{"account":"CASH:main","credit":0,"debit":3078},{"account":"SALES","credit":3000,"debit":0},)"
            R"({"account":"SALES_DISCOUNTS","credit":0,"debit":300},{"account":"VAT_OUT","credit":378,"debit":0},)"
            R"({"account":"COGS","credit":0,"debit":1600},{"account":"INVENTORY","credit":1600,"debit":0}])");
  EXPECT_EQ(eventMember(event, "moves"), R"([{"loc":"shop","qty":-2000,"sku":"pen","value":-1600}])");
  EXPECT_EQ(eventMember(event, "meta"),
            R"({"sale":{"lines":[{"cost":1600,"net":2700,"qty":2000,"sku":"pen","tax":378}],"loc":"shop"}})");
  // Selling 2000 at a cost of 1600 leaves 8000 worth 6400.
  EXPECT_EQ(stockText(shop, "pen"), "8000/6400");
  auto pl = profitAndLoss(shop.engine.state(), "2026-03-02", "2026-03-02");
  EXPECT_EQ(pl.grossSales, 3000);
  EXPECT_EQ(pl.discounts, 300);
  // 3000 gross minus 300 discount minus 1600 cost gives 1100.
  EXPECT_EQ(pl.grossProfit, 1100);
  EXPECT_TRUE(shop.engine.audit().empty());
}

// The coupon of 50 is split in proportion to the nets 333, 333 and 334. Each share rounds down to
// 16, for 48 in all. The 2 left over go first to the 334 line and then to the first 333 line.
TEST(Sale, CouponIsSharedByNetWithTheRemainderToTheLargestLinesFirst) {
  Shop shop = cornerShop();
  // The code is stored trimmed and in upper case as SAVE50, so "Save50" matches it.
  shop.post(couponUpsert("c1", R"({"code":" save50 ","kind":"amount","value":50,"from":"2026-03-01","to":"2026-03-31"})"));
  std::string event(shop.post(sale("s1", line("pen", 1000, 333) + "," + line("pen", 1000, 333) + "," + line("tea", 1000, 334),
                                   R"("coupon":"Save50",)" + cash(950)))
                        .event);
  JsonValue lines(saleLinesOf(event));
  std::vector<int64_t> shares, nets;
  for (const auto& l : lines->GetArray()) {
    shares.push_back(l.HasMember("coupon") ? l["coupon"].GetInt64() : 0);
    nets.push_back(l["net"].GetInt64());
  }
  EXPECT_EQ(shares, (std::vector<int64_t>{17, 16, 17}));
  EXPECT_EQ(nets, (std::vector<int64_t>{316, 317, 317}));
  EXPECT_EQ(canonicalJson((*JsonValue(eventMember(event, "meta")))["couponUsed"]), R"({"amount":50,"code":"SAVE50"})");
  EXPECT_EQ(coupons(shop.engine.state()).at(0).find(R"("used":1)") != std::string::npos, true);
}

TEST(Sale, AFullCouponMakesTheSaleFree) {
  Shop shop = cornerShop();
  shop.post(couponUpsert("c1", R"({"code":"FREE","kind":"pct","value":10000,"from":"2026-03-01","to":"2026-03-31"})"));
  // No payment is given. The coupon brings the net to 0 and so the tax to 0, and nothing is left
  // to pay.
  std::string event(shop.post(taxed(sale("s1", line("pen", 1000, 1500), R"("coupon":"FREE")"), 1400)).event);
  // No cash or tax line appears, because their amounts are zero.
  EXPECT_EQ(eventMember(event, "lines"),
            R"([{"account":"SALES","credit":1500,"debit":0},{"account":"SALES_DISCOUNTS","credit":0,"debit":1500},)"
            R"({"account":"COGS","credit":0,"debit":800},{"account":"INVENTORY","credit":800,"debit":0}])");
  EXPECT_EQ(saleLinesOf(event), R"([{"cost":800,"coupon":1500,"net":0,"qty":1000,"sku":"pen","tax":0}])");
}

TEST(Sale, PackLinesCountBaseUnitsAndKeepThePack) {
  Shop shop = cornerShop();
  // A box holds 12 base pieces here: 2000 boxes are 24000 in qty. The price is per box, 2 × 16000
  // = 32000.
  std::string event(shop.post(sale("s1", line("tea", 2000, 16000, R"("unit":"box")"), cash(32000))).event);
  EXPECT_EQ(saleLinesOf(event), R"([{"cost":24000,"net":32000,"qty":24000,"sku":"tea","tax":0,"uQty":2000,"unit":"box"}])");
  auto lines = saleLines(shop.engine.state(), "s1");
  ASSERT_TRUE(lines);
  // What is left to return is counted in base units, not boxes.
  EXPECT_EQ((*lines)[0].left, 24000);
  EXPECT_EQ((*lines)[0].unit, "box");
  EXPECT_EQ((*lines)[0].uQty, 2000);
  EXPECT_FALSE(saleLines(shop.engine.state(), "nope"));
}

TEST(Sale, MadeItemsTakeOutTheirRecipeAndTheAddOnsRecipes) {
  Shop shop = cornerShop();
  // Two lattes at 2500 plus a 500 syrup each give 6000. The note is trimmed on the way in.
  std::string event(shop.post(sale("s1", line("latte", 2000, 2500, R"("mods":["syrup"],"note":"  no ice  ")"), cash(6000))).event);
  // The recipe's and the add-on's ingredients are taken from stock, and their values add up to the
  // line cost: 20 + 40 + 4 = 64.
  EXPECT_EQ(eventMember(event, "moves"),
            R"([{"loc":"shop","qty":-400,"sku":"milk","value":-20},{"loc":"shop","qty":-40,"sku":"coffee","value":-40},)"
            R"({"loc":"shop","qty":-20,"sku":"sugar","value":-4}])");
  EXPECT_EQ(saleLinesOf(event),
            R"([{"cost":64,"made":true,"mods":["syrup"],"net":6000,"note":"no ice","qty":2000,"sku":"latte","tax":0}])");
  // Not restockable: the refund comes back, the goods and their cost do not.
  std::string back(shop.post(saleReturn("r1", "s1", returned(0, 1000), refund(3000))).event);
  EXPECT_EQ(eventMember(back, "lines"),
            R"([{"account":"SALES_RETURNS","credit":0,"debit":3000},{"account":"CASH:main","credit":3000,"debit":0}])");
  EXPECT_EQ(eventMember(back, "moves"), "[]");
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(Sale, AddOnPricesAreCheckedLikeEveryOtherAmount) {
  Shop shop = cornerShop();
  // A negative add-on would lower the line below its unit price.
  EXPECT_EQ(shop.refusal(sale("s", line("latte", 1000, 2500, R"("mods":["neg"])"), cash(2000))),
            "NEGATIVE: mod price must not be negative");
  EXPECT_EQ(shop.refusal(sale("s", line("latte", 1000, 2500, R"("mods":["half"])"), cash(2503))),
            "NOT_INTEGER: mod price must be a safe integer");
  // The shot adds 300, so 2800 pays for the line.
  EXPECT_EQ(shop.refusal(sale("s", line("latte", 1000, 2500, R"("mods":["shot"])"), cash(2800))), "ok");
}

TEST(Sale, ANoteCutOnABlankIsTrimmedAgainAndReplays) {
  Shop shop = cornerShop();
  // 199 letters, a blank and "b" make 201 characters. The cut keeps the first 200, which end on
  // the blank, and trimming leaves the 199 letters.
  std::string note(199, 'a');
  std::string event(shop.post(sale("s1", line("pen", 1000, 1500, R"("note":")" + note + R"( b")"), cash(1500))).event);
  EXPECT_EQ(saleLinesOf(event), R"([{"cost":800,"net":1500,"note":")" + note + R"(","qty":1000,"sku":"pen","tax":0}])");
  // The replayed note passes the same length and trim rules, so the snapshots match.
  EXPECT_EQ(LedgerEngine::fromEvents(*JsonValue(shop.eventsJson())).snapshot(), shop.engine.snapshot());
}

TEST(Sale, OpenItemsCostNothingAndKeepTheirName) {
  Shop shop = cornerShop();
  // The name is trimmed. No stock move and a cost of 0 mean a return has no goods to take back.
  std::string event(shop.post(sale("s1", line("*open*", 1000, 700, R"("name":"  Batteries ")"), cash(700))).event);
  EXPECT_EQ(eventMember(event, "moves"), "[]");
  EXPECT_EQ(saleLinesOf(event), R"([{"cost":0,"name":"Batteries","net":700,"qty":1000,"sku":"*open*","tax":0}])");
  shop.post(saleReturn("r1", "s1", returned(0, 1000), refund(700)));
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(Sale, CreditSalesGoOnTheCustomersAccount) {
  Shop shop = cornerShop();
  // 1500 due: 500 paid in cash and 1000 put on the account of "cus-1", trimmed.
  std::string event(shop.post(sale("s1", line("pen", 1000, 1500), R"("customerId":" cus-1 ",)" + cash(500))).event);
  EXPECT_TRUE(eventMember(event, "lines").starts_with(
      R"([{"account":"CASH:main","credit":0,"debit":500},{"account":"AR","credit":0,"debit":1000,"party":"cus-1"},)"));
  EXPECT_EQ(customerBalance(shop.engine.state(), "cus-1"), 1000);
  shop.post(saleReturn("r1", "s1", returned(0, 1000), refund(200)));
  // The full 1500 is returned and 200 is paid out in cash. The other 1300 comes off the balance:
  // 1000 - 1300 = -300.
  EXPECT_EQ(customerBalance(shop.engine.state(), "cus-1"), -300);
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(Sale, AGiftCardPaysWithoutACustomer) {
  Shop shop = cornerShop();
  std::string issued(shop.post(giftIssue("g1", R"("code":" gift-001 ","amount":5000,"until":"2026-03-31",)" + cash(5000))).event);
  EXPECT_EQ(eventMember(issued, "lines"),
            R"([{"account":"CASH:main","credit":0,"debit":5000},{"account":"GIFT_CARDS","credit":5000,"debit":0,"party":"GIFT-001"}])");
  EXPECT_EQ(eventMember(issued, "meta"), R"({"gift":{"amount":5000,"code":"GIFT-001","free":false,"until":"2026-03-31"}})");
  // A card given without payment is booked as a gift expense and has no end date.
  std::string free(shop.post(giftIssue("g2", R"("code":"FREE-1","amount":1000)")).event);
  EXPECT_EQ(eventMember(free, "lines"),
            R"([{"account":"EXP:gifts","credit":0,"debit":1000},{"account":"GIFT_CARDS","credit":1000,"debit":0,"party":"FREE-1"}])");
  std::string paid(shop.post(sale("s1", line("pen", 1000, 1500), R"("gift":{"code":"gift-001","amount":1500})")).event);
  EXPECT_TRUE(eventMember(paid, "lines").starts_with(R"([{"account":"GIFT_CARDS","credit":0,"debit":1500,"party":"GIFT-001"},)"));
  // The lookup trims and upper-cases the code as the issue did: 5000 - 1500 = 3500.
  EXPECT_EQ(giftBalance(shop.engine.state(), " gift-001"), 3500);
  EXPECT_FALSE(giftBalance(shop.engine.state(), "NOPE"));
  auto cards = giftCards(shop.engine.state());
  ASSERT_EQ(cards.size(), 2u);
  // FREE-1 is listed first though it was issued second.
  EXPECT_EQ(cards[0].code, "FREE-1");
  EXPECT_FALSE(cards[0].until);
  EXPECT_EQ(cards[1].balance, 3500);
  EXPECT_EQ(cards[1].until, "2026-03-31");
}

TEST(Sale, ExchangesLinkAReturnAndASaleInOneBatchEitherWay) {
  Shop shop = cornerShop();
  shop.post(sale("s1", line("pen", 1000, 1500), cash(1500)));
  // Goods short: the return goes first and the new sale names it.
  JsonValue first("[" + saleReturn("r1", "s1", returned(0, 1000), refund(1500)) + "," +
                  sale("s2", line("pen", 1000, 1500), R"("exchangeOf":"r1",)" + cash(1500)) + "]");
  // events[1] is the sale, which carries the link to the return.
  auto events = shop.engine.postAll(*first);
  EXPECT_EQ(eventMember(events[1], "meta").find(R"("exchangeOf":"r1")") != std::string::npos, true);
  JsonValue second("[" + sale("s3", line("tea", 1000, 1500), cash(1500)) + "," +
                   saleReturn("r2", "s2", returned(0, 1000), R"("exchangeFor":"s3",)" + refund(1500)) + "]");
  events = shop.engine.postAll(*second);
  EXPECT_EQ(eventMember(events[1], "meta").find(R"("exchangeFor":"s3")") != std::string::npos, true);
  EXPECT_TRUE(shop.engine.audit().empty());
}

// Returns of one line, each sequence summing exactly to the line: net 1000,
// tax 140, cost 3000 for three pieces.
TEST(SaleReturn, ReturnsOfOneLineSumToTheLine) {
  struct Case {
    std::vector<int64_t> qtys, nets, taxes;
  };
  const Case cases[] = {
      {{1000, 1000, 1000}, {333, 333, 334}, {47, 47, 46}},
      {{1000, 2000}, {333, 667}, {47, 93}},
      {{2000, 1000}, {667, 333}, {93, 47}},
      {{3000}, {1000}, {140}},
  };
  for (const auto& c : cases) {
    Shop shop = cornerShop();
    // Three pieces at 334 with 2 off give a net of 1000. 14 % tax makes 140, paid as 1140.
    shop.post(taxed(sale("s1", line("tea", 3000, 334, R"("discount":2)"), cash(1140)), 1400));
    int64_t net = 0, tax = 0;
    for (size_t i = 0; i < c.qtys.size(); ++i) {
      JsonValue quoted("[" + returned(0, c.qtys[i]) + "]");
      ReturnQuote q = returnQuote(shop.engine.state(), "s1", *quoted);
      EXPECT_EQ(q.net, c.nets[i]);
      EXPECT_EQ(q.tax, c.taxes[i]);
      std::string event(
          shop.post(saleReturn("r" + std::to_string(i), "s1", returned(0, c.qtys[i]), refund(q.total))).event);
      JsonValue meta(eventMember(event, "meta"));
      EXPECT_EQ((*meta)["returns"]["lines"][0]["net"].GetInt64(), c.nets[i]);
      net += c.nets[i];
      tax += c.taxes[i];
    }
    EXPECT_EQ(net, 1000);
    EXPECT_EQ(tax, 140);
    EXPECT_EQ(stockText(shop, "tea"), "100000/100000");  // every cost went back
    EXPECT_EQ((*saleLines(shop.engine.state(), "s1"))[0].left, 0);
    EXPECT_EQ(shop.refusal(saleReturn("rx", "s1", returned(0, 1), refund(1))), "RETURN_EXCEEDS_SALE: 0");
    EXPECT_TRUE(shop.engine.audit().empty());
  }
}

// previewSale prices a basket as a sale would, without a payment check, and leaves no event and no
// change behind.
TEST(Preview, PricesAnUnpaidBasketWithoutSealingAnything) {
  Shop shop = cornerShop();
  shop.post(couponUpsert("c1", R"({"code":"SAVE50","kind":"amount","value":50,"from":"2026-03-01","to":"2026-03-31"})"));
  std::string basket = taxed(sale("s1", line("pen", 2000, 1500, R"("discount":300)"), R"("coupon":"save50")"), 1400);
  std::string before = shop.engine.snapshot();
  size_t size = shop.engine.size();
  EXPECT_EQ(shop.engine.previewSale(*JsonValue(basket)),
            R"({"coupon":50,"lines":[{"cost":1600,"coupon":50,"net":2650,"qty":2000,"sku":"pen","tax":371}],"net":2650,"tax":371,"total":3021})");
  EXPECT_EQ(shop.refusal(basket), "UNPAID_NO_CUSTOMER");
  // Payments play no part in a preview, not even a wrong one.
  std::string paidWrong = taxed(sale("s1", line("pen", 1000, 1500), R"("payments":[{"account":"AR","amount":1}])"), 1400);
  // The wrong AR payment is ignored, so the preview still returns lines.
  EXPECT_EQ(shop.engine.previewSale(*JsonValue(paidWrong)).substr(0, 10), R"({"lines":[)");
  // A refusal still resets the flag: the next post checks payment again.
  EXPECT_EQ(errorOf([&] { shop.engine.previewSale(*JsonValue(sale("s1", line("pen", 99000, 1500)))); }),
            "INSUFFICIENT_STOCK: pen|shop");
  // The payment check is switched off only while a preview runs, so an error inside one must leave
  // it on.
  EXPECT_FALSE(shop.engine.previewing());
  EXPECT_EQ(shop.refusal(sale("s1", line("pen", 1000, 1500))), "UNPAID_NO_CUSTOMER");
  // A basket with no date is refused before anything else.
  EXPECT_EQ(errorOf([&] { shop.engine.previewSale(*JsonValue(R"({"lines":[]})")); }), "BAD_DATE");
  EXPECT_EQ(shop.engine.snapshot(), before);
  EXPECT_EQ(shop.engine.size(), size);
  EXPECT_EQ(shop.refusal(taxed(sale("s1", line("pen", 2000, 1500, R"("discount":300)"), cash(3021) + R"(,"coupon":"save50")"), 1400)),
            "ok");
}

// A suggestion needs an open item sold at least the given number of times, always at one price,
// under a name that is not already a product. The most-sold item comes first.
TEST(OpenItemSuggestions, ListItemsSoldOftenAtOnePriceThatAreNoProduct) {
  Shop shop = cornerShop();
  int n = 0;
  auto sell = [&](std::string_view name, int64_t price) {
    std::string id = "o" + std::to_string(++n);
    shop.post(sale(id, line("*open*", 2000, price, R"("name":")" + std::string(name) + "\""), cash(price * 2)));
  };
  for (int i = 0; i < 3; ++i) sell("Batteries", 700);
  // Three sales at three prices, so Glue never has one price.
  sell("Glue", 100), sell("Glue", 200), sell("Glue", 300);
  sell("Pen", 900), sell("Pen", 900), sell("Pen", 900);  // already a product
  for (int i = 0; i < 4; ++i) sell("Tape", 250);
  auto suggestions = openItemSuggestions(shop.engine.state(), 3);
  ASSERT_EQ(suggestions.size(), 2u);
  EXPECT_EQ(suggestions[0].name, "Tape");
  EXPECT_EQ(suggestions[0].count, 4);
  EXPECT_EQ(suggestions[1].name, "Batteries");
  EXPECT_EQ(suggestions[1].price, 700);
  // Three sales of 2000 each.
  EXPECT_EQ(suggestions[1].qty, 6000);
  // No item reaches five sales, so nothing is suggested.
  EXPECT_EQ(openItemSuggestions(shop.engine.state(), 5).size(), 0u);
}

}  // namespace
}  // namespace qv
