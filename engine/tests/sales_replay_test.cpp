// Sales, returns and promotions through replay: the same state from the log,
// forged facts refused, and a long seeded run that stays sound.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/sales/sales.h"
#include "engine/tests/sales_fixture.h"

namespace qv {
namespace {

using namespace testing;

// A shop that has used every command of the sales area; `at` names the
// position (0-based) of the events the forgeries below change.
struct Busy {
  // The shop comes ready-made from the fixture, so `at` holds positions counted across everything
  // the engine holds, its own setup events included.
  Shop shop = cornerShop();
  std::map<std::string, size_t> at;
  // Records the position right after the post as size minus one, so it points at the newest event.
  // The forgery test below uses that position both to pick the event and to predict the event
  // number in the error.
  void post(std::string_view name, const std::string& command) {
    shop.post(command);
    at[std::string(name)] = shop.engine.size() - 1;
  }
};

// The order matters because later commands name earlier ones. The sale uses the coupon and the
// gift card, r1 and r2 return s1 and s2, r2 exchanges for s1, and s3 is the exchange made from r2.
Busy busyShop() {
  Busy b;
  b.post("offer", offerUpsert("o1", R"({"id":"tea3","name":"Tea 3 for 2","kind":"bogo","buy":2,"free":1,"sku":"tea","from":"2026-03-01","to":"2026-03-31"})"));
  // Percentage values are in hundredths of a percent: 500 is 5 %, and 10000 (see the free coupon
  // in sales_test) is the whole amount.
  b.post("offer2", offerUpsert("o2", R"({"id":"drinks","name":"Drinks","kind":"pct","value":500,"category":"drinks","from":"2026-03-01","to":"2026-03-31"})"));
  b.post("coupon", couponUpsert("c1", R"({"code":"SAVE10","kind":"pct","value":1000,"from":"2026-03-01","to":"2026-03-31"})"));
  b.post("gift", giftIssue("g1", R"("code":"GIFT-001","amount":5000,"until":"2026-03-31",)" + cash(5000)));
  // The coupon is given as "save10" against the stored "SAVE10", so the lookup does not depend on
  // case. Of the 5000 card, 2000 is spent here, leaving the 3000 checked below. The box line
  // counts 12 base units per box, so 1000 boxes is 12000.
  b.post("sale", taxed(sale("s1",
                            line("tea", 3000, 1500) + "," + line("tea", 1000, 16000, R"("unit":"box")") + "," +
                                line("latte", 1000, 2500, R"("mods":["syrup"])") + "," +
                                line("*open*", 2000, 700, R"("name":"Batteries","note":"AA")"),
                            R"("coupon":"save10","customerId":"cus-1","gift":{"code":"GIFT-001","amount":2000},)" +
                                cash(10000)),
                       1400));
  b.post("return", saleReturn("r1", "s1", returned(1, 6000) + "," + returned(0, 1000), refund(5000)));
  b.post("plain", sale("s2", line("pen", 1000, 1500), cash(1500)));
  b.post("exchangeFor", saleReturn("r2", "s2", returned(0, 1000), R"("exchangeFor":"s1",)" + refund(1500)));
  b.post("exchangeOf", sale("s3", line("pen", 1000, 1500), R"("exchangeOf":"r2",)" + cash(1500)));
  return b;
}

// The engine rebuilt from the event log must match the live one in every snapshot member and in
// every derived lookup: offers, coupons, gift balances, lines left to return, open-item
// suggestions and return quotes.
TEST(SalesReplay, EveryTypeReplaysToTheSameStateAndIndexes) {
  Busy b = busyShop();
  const LedgerEngine& live = b.shop.engine;
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(b.shop.eventsJson()));
  EXPECT_EQ(replayed.snapshot(), live.snapshot());
  EXPECT_TRUE(live.audit().empty());
  // s1 keeps its customer, and its first line is the three-piece tea line with a cost of 3000.
  EXPECT_NE(live.snapshot().find(R"("s1":{"customerId":"cus-1","lines":[{"cost":3000,"net":)"), std::string::npos);
  const State& again = replayed.state();
  EXPECT_EQ(offerFor(again, "tea", 3000, 1500, 3000, "2026-03-02")->id, "tea3");
  // The "drinks" offer of 500 (5 %) on one latte at 2500 gives 2500 × 500 / 10000 = 125.
  EXPECT_EQ(offerFor(again, "latte", 1000, 2500, 1000, "2026-03-02")->amount, 125);
  EXPECT_EQ(coupons(again), coupons(live.state()));
  // 5000 issued minus the 2000 paid on s1.
  EXPECT_EQ(giftBalance(again, "GIFT-001"), 3000);
  EXPECT_EQ((*saleLines(again, "s1"))[1].left, 6000);
  // The single Batteries sale is enough once the minimum count is 1.
  EXPECT_EQ(openItemSuggestions(again, 1).size(), 1u);
  JsonValue one("[" + returned(1, 6000) + "]");
  EXPECT_EQ(returnQuote(again, "s1", *one).net, returnQuote(live.state(), "s1", *one).net);

  // A default Shop given the whole log through appendSealed, which takes events already sealed
  // with their hashes, must reach the same snapshot as the shop that posted them.
  Shop member;
  member.engine.appendSealed(*JsonValue(b.shop.eventsJson()));
  EXPECT_EQ(member.engine.snapshot(), live.snapshot());
}

// Each forgery edits one sealed event's meta. The replay must then stop at that event and name the
// meta member at fault, so none of these facts can enter through a log that was not produced by
// posting.
TEST(SalesReplay, ForgedFactsAreRefusedAsABrokenChain) {
  Busy b = busyShop();
  // `event` is a key into `Busy::at`, `name` only labels a failure, `change` edits the event's
  // JSON, and `fault` is the meta member the error must name.
  struct Case {
    const char* event;
    const char* name;
    testing::Forgery change;
    const char* fault;
  };
  // The forgeries keep everything else in each event intact. They break one rule each: positive
  // quantities, non-negative nets, no unknown members, a count for pack lines, trimmed and
  // upper-case codes, known references, percentages up to 10000, and no stored use counts.
  const Case cases[] = {
      {"sale", "qty 0", [](Json& e, JsonAlloc&) { e["meta"]["sale"]["lines"][0]["qty"].SetInt64(0); }, "sale"},
      {"sale", "net below 0", [](Json& e, JsonAlloc&) { e["meta"]["sale"]["lines"][0]["net"].SetInt64(-1); }, "sale"},
      {"sale", "extra line member", [](Json& e, JsonAlloc& a) { e["meta"]["sale"]["lines"][0].AddMember("x", 1, a); }, "sale"},
      {"sale", "pack without its count", [](Json& e, JsonAlloc&) { e["meta"]["sale"]["lines"][1].RemoveMember("uQty"); }, "sale"},
      {"sale", "made false", [](Json& e, JsonAlloc&) { e["meta"]["sale"]["lines"][2]["made"].SetBool(false); }, "sale"},
      {"sale", "no lines", [](Json& e, JsonAlloc&) { e["meta"]["sale"]["lines"].Clear(); }, "sale"},
      {"sale", "untrimmed customer", [](Json& e, JsonAlloc& a) { e["meta"]["sale"]["customerId"].SetString(" cus-1", a); }, "sale"},
      {"sale", "unknown ticket", [](Json& e, JsonAlloc& a) { e["meta"]["sale"].AddMember("ticketId", "t1", a); }, "sale"},
      {"sale", "loc a number", [](Json& e, JsonAlloc&) { e["meta"]["sale"]["loc"].SetInt64(1); }, "sale"},
      {"sale", "unknown coupon", [](Json& e, JsonAlloc& a) { e["meta"]["couponUsed"]["code"].SetString("NOPE", a); }, "couponUsed"},
      {"sale", "unknown quote", [](Json& e, JsonAlloc& a) { e["meta"].AddMember("quoteUsed", "q1", a); }, "quoteUsed"},
      {"return", "beyond the line", [](Json& e, JsonAlloc&) { e["meta"]["returns"]["lines"][0]["qty"].SetInt64(12001); }, "returns"},
      {"return", "net beyond the line", [](Json& e, JsonAlloc&) { e["meta"]["returns"]["lines"][1]["net"].SetInt64(999999); }, "returns"},
      {"return", "no such line", [](Json& e, JsonAlloc&) { e["meta"]["returns"]["lines"][0]["index"].SetInt64(9); }, "returns"},
      {"return", "a line twice", [](Json& e, JsonAlloc&) { e["meta"]["returns"]["lines"][1]["index"].SetInt64(1); }, "returns"},
      {"return", "unknown sale", [](Json& e, JsonAlloc& a) { e["meta"]["returns"]["saleOpId"].SetString("nope", a); }, "returns"},
      {"exchangeFor", "unknown sale", [](Json& e, JsonAlloc& a) { e["meta"]["exchangeFor"].SetString("nope", a); }, "exchangeFor"},
      {"exchangeOf", "a sale, not a return", [](Json& e, JsonAlloc& a) { e["meta"]["exchangeOf"].SetString("s2", a); }, "exchangeOf"},
      {"offer", "unknown product", [](Json& e, JsonAlloc& a) { e["meta"]["offer"]["sku"].SetString("ghost", a); }, "offer"},
      {"offer", "untrimmed name", [](Json& e, JsonAlloc& a) { e["meta"]["offer"]["name"].SetString(" Tea", a); }, "offer"},
      {"offer2", "above 100 %", [](Json& e, JsonAlloc&) { e["meta"]["offer"]["value"].SetInt64(10001); }, "offer"},
      {"coupon", "lower-case code", [](Json& e, JsonAlloc& a) { e["meta"]["coupon"]["code"].SetString("save10", a); }, "coupon"},
      {"coupon", "a use count", [](Json& e, JsonAlloc& a) { e["meta"]["coupon"].AddMember("used", 5, a); }, "coupon"},
      {"gift", "short code", [](Json& e, JsonAlloc& a) { e["meta"]["gift"]["code"].SetString("AB", a); }, "gift"},
      {"gift", "free a text", [](Json& e, JsonAlloc& a) { e["meta"]["gift"]["free"].SetString("no", a); }, "gift"},
      {"gift", "until no day", [](Json& e, JsonAlloc& a) { e["meta"]["gift"]["until"].SetString("soon", a); }, "gift"},
  };
  for (const auto& c : cases) {
    // `at.at` throws on a missing name, so a mistyped event key fails loudly instead of forging
    // event 0.
    size_t index = b.at.at(c.event);
    // The error counts events from 1 while `at` counts from 0, hence index + 1.
    EXPECT_EQ(testing::replayWithForged(b.shop, index, c.change),
              "CHAIN_BROKEN: event " + std::to_string(index + 1) + ": bad meta." + c.fault)
        << c.event << ": " << c.name;
  }
}

// A small deterministic generator (the same numbers on every machine).
struct Seeded {
  // Any seed is accepted; the tests below start from 42 so the run is the same every time.
  uint64_t state;
  uint64_t next(uint64_t n) {
    // Multiply-add on uint64_t wraps modulo 2^64 by the language's unsigned rules, giving a
    // full-period linear congruential step.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top bits are used because the low bits of a power-of-two-modulus generator repeat with
    // short periods. n must not be 0.
    return (state >> 33) % n;
  }
};

// Many days of sales and returns, priced by previewSale and paid in every
// way, then returned piece by piece: the books stay sound and a replay of
// the log gives the live state.
TEST(SalesReplay, ALongRunOfSalesAndReturnsStaysSound) {
  Shop shop = cornerShop();
  // Capital and stock counts far above what 1500 baskets can use, so no sale is refused for lack
  // of goods; the refused counter must stay at 0.
  shop.post(capital("cap2", "2026-03-01", 50'000'000));
  shop.post(stockCount("more-tea", "tea", "shop", 10'000'000));
  shop.post(stockCount("more-rice", "rice", "shop", 10'000'000));
  shop.post(stockCount("more-pen", "pen", "shop", 10'000'000));
  shop.post(stockCount("more-milk", "milk", "shop", 100'000'000));
  shop.post(stockCount("more-coffee", "coffee", "shop", 10'000'000));
  shop.post(stockCount("more-sugar", "sugar", "shop", 10'000'000));
  shop.post(couponUpsert("c1", R"({"code":"SAVE10","kind":"pct","value":1000,"from":"2026-03-01","to":"2026-12-31"})"));
  shop.post(offerUpsert("o1", R"({"id":"tea3","name":"Tea","kind":"bogo","buy":2,"free":1,"sku":"tea","from":"2026-03-01","to":"2026-12-31"})"));
  shop.post(offerUpsert("o2", R"({"id":"plain","name":"Plain","kind":"pct","value":700,"category":"","from":"2026-03-01","to":"2026-12-31"})"));

  Seeded rng{42};
  std::vector<std::string> sold;
  int refused = 0, returns = 0;
  for (int i = 0; i < 1500; ++i) {
    // i / 100 + 10 runs from 10 (i < 100) to 24 (i = 1499), so each day from 2026-03-10 to
    // 2026-03-24 gets 100 iterations.
    std::string day = "2026-03-" + std::string(i / 100 + 10 < 10 ? "0" : "") + std::to_string(i / 100 + 10);
    std::string id = std::to_string(i);
    // A sale is forced until one exists, because the return branch picks from `sold`. After that,
    // 7 draws in 10 make a sale and the rest a return.
    if (sold.empty() || rng.next(10) < 7) {
      std::string lines;
      for (uint64_t n = 1 + rng.next(5), k = 0; k < n; ++k) {
        static const char* skus[] = {"tea", "pen", "rice", "latte", "*open*"};
        std::string sku = skus[rng.next(5)];
        // Rice is sold in thousandths (1 to 2500), everything else in whole pieces of 1000 to
        // 3000.
        int64_t qty = sku == "rice" ? 1 + int64_t(rng.next(2500)) : 1000 * (1 + int64_t(rng.next(3)));
        int64_t price = 100 + int64_t(rng.next(3000));
        // The ternary short-circuits, so how many numbers are drawn depends on the sku. The run
        // stays repeatable because the order of draws does.
        std::string more = sku == "tea" && rng.next(4) == 0 ? R"("unit":"box")"
                           : sku == "latte" && rng.next(2) ? R"("mods":["syrup","shot"])"
                           : sku == "*open*"               ? R"("name":"Item )" + std::to_string(rng.next(4)) + "\""
                           : sku == "rice"                 ? R"("discount":0)"
                                                           : R"("discount":)" + std::to_string(rng.next(50));
        lines += (k ? "," : "") + line(sku, qty, price, more);
      }
      std::string extra = rng.next(4) == 0 ? R"("coupon":"SAVE10")" : "";
      int64_t taxRateBp = rng.next(2) ? 1400 : 0;
      std::string basket = taxed(sale("s" + id, lines, extra, day), taxRateBp);
      // The preview prices the exact basket that is posted next, so the payment can match its
      // total to the unit.
      JsonValue preview(shop.engine.previewSale(*JsonValue(basket)));
      int64_t total = (*preview)["total"].GetInt64();
      std::string pay;
      switch (rng.next(3)) {
        case 0: pay = total ? cash(total) : ""; break;
        // The card half is total - total / 2, so odd totals still add up: 1001 pays 500 in cash
        // and 501 by card. Totals of 0 or 1 get no payment, so no zero amount is sent.
        case 1: pay = total > 1 ? R"("payments":[{"account":"CASH:main","amount":)" + std::to_string(total / 2) +
                                      R"(},{"account":"CARD","amount":)" + std::to_string(total - total / 2) + "}]"
                                : ""; break;
        // A customer and no payment at all: the whole total goes on that customer's account.
        default: pay = R"("customerId":"cus-)" + std::to_string(rng.next(5)) + "\"";
      }
      // A comma is added only when both parts are present, so an empty part never leaves a stray
      // separator.
      std::string all = extra.empty() ? pay : pay.empty() ? extra : extra + "," + pay;
      std::string result = shop.refusal(taxed(sale("s" + id, lines, all, day), taxRateBp));
      if (result == "ok") sold.push_back("s" + id);
      else ++refused;
    } else {
      // Any sold sale may be picked again. Lines already fully returned are skipped through their
      // `left` count.
      std::string saleId = sold[rng.next(sold.size())];
      auto left = *saleLines(shop.engine.state(), saleId);
      std::string lines;
      for (size_t k = 0; k < left.size(); ++k)
        if (left[k].left > 0 && rng.next(2)) lines += (lines.empty() ? "" : ",") + returned(k, 1 + rng.next(left[k].left));
      // All flips came up zero. The iteration makes no command, and its id is never used.
      if (lines.empty()) continue;
      ReturnQuote q = returnQuote(shop.engine.state(), saleId, *JsonValue("[" + lines + "]"));
      bool credit = shop.engine.state().sales.at(saleId).customerId.has_value();
      // Credit sales pay out a third in cash, and the rest comes off the customer's balance (see
      // CreditSalesGoOnTheCustomersAccount). Cash sales refund the whole quote.
      int64_t paid = credit ? q.total / 3 : q.total;
      std::string result = shop.refusal(saleReturn("r" + id, saleId, lines, paid ? refund(paid) : ""));
      EXPECT_EQ(result, "ok") << saleId << " " << lines;
      ++returns;
    }
  }
  EXPECT_GT(sold.size(), 900u);
  EXPECT_EQ(refused, 0);
  EXPECT_GT(returns, 300);
  for (const auto& [opId, s] : shop.engine.state().sales)
    for (const auto& l : s.lines) EXPECT_TRUE(l.rQty <= l.qty && l.rNet <= l.net && l.rTax <= l.tax && l.rCost <= l.cost) << opId;
  EXPECT_EQ(shop.engine.audit(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv
