/*
 * These tests check the till's pure helpers. They cover how a due amount splits into card, wallet,
 * cash and credit, how cart lines are priced from the catalogue, a wholesale price or a quote, and
 * which methods a refund goes back through. Amounts are integers in the currency's minor units, so
 * 100.00 EGP is 10000 and 2.250 KWD is 2250. Pricing and refund inputs are built from JSON text
 * through JsonValue, which keeps the parsed value and its memory alive during the call.
 */
#include <gtest/gtest.h>

#include "engine/sales/till.h"
#include "engine/tests/sales_fixture.h"
#include "engine/tests/test_json.h"

namespace qv {
namespace {

using namespace testing;

// Typed card, wallet and cash texts, then the expected cash used, change and credit in minor
// units, and whether the split is refused.
struct Case {
  const char* card;
  const char* wallet;
  const char* received;
  int64_t cashUsed, change, credit;
  bool bad;
};

// Due 100.00 in a two-decimal currency.
TEST(PaymentSplit, CoversTheDueAmount) {
  // Worked example: card "30" is 3000 and cash "50" is 5000, which covers 8000 of the 10000 due,
  // so 2000 goes on credit. With "200" received, 10000 is used and 10000 comes back as change.
  const Case cases[] = {
      {"60", "50", "", 0, 0, -1000, true},         // card and wallet above the total
      {"30", "", "50", 5000, 0, 2000, false},      // part on credit
      {"", "", "200", 10000, 10000, 0, false},     // change
      {"40", "", "", 6000, 0, 0, false},           // empty cash pays the rest
      {"", "", "", 10000, 0, 0, false},            // nothing typed: exact cash
      {"12.345", "", "", 10000, 0, 0, true},       // unreadable card
      {"", "", "abc", 10000, 0, 0, false},         // unreadable cash counts as not given
      {"100", "", "20", 0, 20 * 100, 0, false},    // fully paid by card: all cash is change
  };
  for (const Case& c : cases) {
    PaymentSplit s = paymentSplit(10000, c.card, c.wallet, c.received, "EGP");
    SCOPED_TRACE(std::string(c.card) + "|" + c.wallet + "|" + c.received);
    EXPECT_EQ(s.bad, c.bad);
    EXPECT_EQ(s.cashUsed, c.cashUsed);
    EXPECT_EQ(s.change, c.change);
    // Credit is compared only for accepted splits.
    if (!c.bad) {
      EXPECT_EQ(s.credit, c.credit);
    }
  }
}

// Due 10.500. The card pays 2250, so cash must cover 10500 − 2250 = 8250. 10 KWD received is
// 10000, which leaves 1750 change.
TEST(PaymentSplit, ReadsThreeDecimalCurrencies) {
  PaymentSplit s = paymentSplit(10500, "2.250", "", "10", "KWD");
  EXPECT_FALSE(s.bad);
  EXPECT_EQ(s.card, 2250);
  EXPECT_EQ(s.cashUsed, 8250);
  EXPECT_EQ(s.change, 1750);
}

// Each priced line becomes "sku[/unit] unitPrice discount amount;", so one string comparison
// checks every field of every line.
std::string priced(const Shop& shop, std::string_view cart) {
  JsonValue lines(cart);
  std::string out;
  for (const TillLine& l : priceTillLines(shop.engine.state(), *lines))
    out += l.sku + (l.unit ? "/" + *l.unit : "") + " " + std::to_string(l.unitPrice) + " " + std::to_string(l.discount) + " " +
           std::to_string(l.amount) + ";";
  return out;
}

// qty is in thousandths, so tea 3000 at 1500 is 4500 and 10 % of it is 450. The amount shown is
// before the discount. Oil at the 8000 wholesale price for 2000 is 16000, and 5 % is 800. The open
// item's 3 % of 999 is 29.97, which is shown as 29. A quote's price and discount replace the
// catalogue's and the line's 20.
TEST(TillLines, PriceEachLineAsTheCatalogueOrTheQuoteSays) {
  Shop shop = cornerShop();
  shop.post(upsert("p-oil", R"({"sku":"oil","name":"Oil","price":9000,"wholesale":8000,)"
                            R"("units":[{"id":"crate","name":"Crate","factor":6,"price":52000,"wholesale":48000}]})"));
  struct Case {
    const char* cart;
    const char* expected;
  };
  const Case cases[] = {
      {R"([{"sku":"tea","qty":3000,"disc":10}])", "tea 1500 450 4500;"},                     // 10 % of 45.00
      {R"([{"sku":"tea","unit":"box","qty":1000,"disc":0}])", "tea/box 16000 0 16000;"},     // the pack's price
      {R"([{"sku":"oil","qty":2000,"disc":5,"ws":true}])", "oil 8000 800 16000;"},           // wholesale chosen
      {R"([{"sku":"oil","unit":"crate","qty":1000,"disc":0,"ws":true}])", "oil/crate 48000 0 48000;"},
      {R"([{"sku":"tea","qty":1000,"disc":0,"ws":true}])", "tea 1500 0 1500;"},              // no wholesale price
      {R"([{"sku":"*open*","qty":1000,"disc":3,"price":999,"name":"Bag"}])", "*open* 999 29 999;"},  // rounded down
      {R"([{"sku":"pen","qty":1500,"disc":20,"q":{"unitPrice":1200,"discount":100}}])", "pen 1200 100 1800;"},
  };
  for (const Case& c : cases) EXPECT_EQ(priced(shop, c.cart), c.expected) << c.cart;
  // A unit the product does not have, and an unknown sku, throw instead of giving a line.
  EXPECT_THROW(priced(shop, R"([{"sku":"tea","unit":"crate","qty":1000,"disc":0}])"), EngineError);
  EXPECT_THROW(priced(shop, R"([{"sku":"nothing","qty":1000,"disc":0}])"), EngineError);
}

// Wraps the journal lines in a sale event and adds customerId to meta.sale only when asked. Each
// refund part is listed as "account amount;".
std::string refunds(std::string_view journal, int64_t total, bool customer) {
  JsonValue event(std::string(R"({"lines":)") + std::string(journal) + R"(,"meta":{"sale":{)" +
                  (customer ? R"("customerId":"Ali")" : "") + "}}}");
  std::string out;
  for (const MoneyPart& p : refundsByMethod(*event, total)) out += p.account + " " + std::to_string(p.amount) + ";";
  return out;
}

// The AR part owed by the customer is left out, card comes before cash, and only the total being
// returned is spread. With 6000, card takes its full 3000 and cash the remaining 1000.
TEST(RefundsByMethod, GoBackTheWayTheSaleWasPaid) {
  const char* mixed = R"([{"account":"CASH:main","debit":5000,"credit":0},{"account":"CARD","debit":3000,"credit":0},)"
                      R"({"account":"AR","debit":2000,"credit":0,"party":"Ali"},{"account":"SALES","debit":0,"credit":10000}])";
  EXPECT_EQ(refunds(mixed, 10000, true), "CARD 3000;CASH:main 5000;");           // the credit part is the return's AR line
  EXPECT_EQ(refunds(mixed, 6000, true), "CARD 3000;CASH:main 1000;");            // what is left after a part-return
  const char* gift = R"([{"account":"GIFT_CARDS","debit":4000,"credit":0,"party":"G1"},{"account":"WALLET","debit":6000,"credit":0}])";
  EXPECT_EQ(refunds(gift, 10000, false), "WALLET 6000;CASH:main 4000;");         // a gift card's part as cash
  // When the total is more than the sale's paid lines, the rest (150 − 100 = 50) goes to
  // CASH:main.
  EXPECT_EQ(refunds(R"([{"account":"CARD","debit":100,"credit":0}])", 150, false), "CARD 100;CASH:main 50;");
}

}  // namespace
}  // namespace qv
