/*
 * Exercises purchases, purchase returns and supplier payments against a small catalogue shop. It
 * then replays the recorded events to check they rebuild the same state and that tampered
 * purchasing facts break the chain. The helpers only assemble command JSON; supplyShop and
 * pensAtAverage180 post the fixtures each test starts from. everyPurchasingType posts one of each
 * command so the replay tests can index its events. Quantities are in thousandths of a base unit
 * and tax rates in basis points, so 1400 is 14 %; results are read through stock, balance,
 * supplier and purchase queries and through the posted event's lines and meta.
 */
#include "engine/purchasing/purchasing.h"

#include <gtest/gtest.h>

#include "engine/books/books.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/stock.h"
#include "engine/tests/catalogue_fixture.h"

namespace qv {
namespace {

using testing::command;
using testing::eventMember;
using testing::JsonValue;
using testing::Shop;
using testing::stockCount;
using testing::upsert;

// more holds extra members without a leading comma; it is appended after the lines only when it is
// non-empty.
std::string purchase(std::string_view opId, std::string_view lines, std::string_view more = "",
                     int64_t taxRateBp = 0) {
  return command("purchase", opId,
                 R"("loc":"shop","taxRateBp":)" + std::to_string(taxRateBp) + R"(,"lines":[)" + std::string(lines) +
                     "]" + (more.empty() ? "" : "," + std::string(more)));
}

// more is spliced right after unitCost, so it must start with its own comma, as in ,"unit":"box".
std::string bought(std::string_view sku, int64_t qty, int64_t unitCost, std::string_view more = "") {
  return R"({"sku":")" + std::string(sku) + R"(","qty":)" + std::to_string(qty) + R"(,"unitCost":)" +
         std::to_string(unitCost) + std::string(more) + "}";
}

std::string purchaseReturn(std::string_view opId, std::string_view lines, std::string_view more,
                           int64_t taxRateBp = 0) {
  // Unlike purchase, more is always appended after a comma, so callers pass at least one member,
  // such as the supplier or refunds.
  return command("purchaseReturn", opId,
                 R"("loc":"shop","taxRateBp":)" + std::to_string(taxRateBp) + R"(,"lines":[)" + std::string(lines) +
                     "]," + std::string(more));
}

std::string sent(std::string_view sku, int64_t qty) {
  return R"({"sku":")" + std::string(sku) + R"(","qty":)" + std::to_string(qty) + "}";
}

// Tea comes loose and in boxes of 12; pens loose. Cash 100000 in the drawer.
Shop supplyShop() {
  Shop shop;
  shop.post(testing::capital("k1", "2026-03-01", 100000));
  // A box is 12 base units, so three boxes enter stock as 36000 thousandths.
  shop.post(upsert("p-tea", R"({"sku":"tea","name":"Tea","price":900,"units":[{"id":"box","name":"Box","factor":12,"price":9000}]})"));
  shop.post(upsert("p-pen", R"({"sku":"pen","name":"Pen","price":300})"));
  return shop;
}

std::string stockText(const Shop& shop, std::string_view sku) {
  // Stock at the shop location as "qty/value", with quantity in thousandths.
  StockRecord r = stockOf(shop.engine.state(), sku, "shop");
  return std::to_string(r.qty) + "/" + std::to_string(r.value);
}

TEST(Purchase, PacksComeInAsBaseUnitsWithTaxOnCredit) {
  Shop shop = supplyShop();
  // 3000 is three boxes at 6000 each: 18000 of stock and 14 % tax of 2520. Nothing is paid, so the
  // whole 20520 is owed on credit to S1, whose id is trimmed.
  auto event = shop.post(purchase("b1", bought("tea", 3000, 6000, R"(,"unit":"box")"), R"("supplierId":" S1 ")", 1400)).event;
  EXPECT_EQ(stockText(shop, "tea"), "36000/18000");
  EXPECT_EQ(eventMember(event, "lines"),
            R"([{"account":"INVENTORY","credit":0,"debit":18000},{"account":"VAT_IN","credit":0,"debit":2520},)"
            R"({"account":"AP","credit":20520,"debit":0,"party":"S1"}])");
  EXPECT_EQ(eventMember(event, "meta"),
            R"({"purchase":{"lines":[{"qty":36000,"sku":"tea","uQty":3000,"unit":"box","value":18000}],)"
            R"("loc":"shop","supplierId":"S1","taxRateBp":1400}})");
  // Last unit cost is per base unit: 18000 over 36 pieces is 500.
  EXPECT_EQ(lastUnitCost(shop.engine.state(), "tea"), 500);
  EXPECT_EQ(supplierBalance(shop.engine.state(), "S1"), 20520);
}

TEST(Purchase, TaxIsRoundedPerLineThenSummed) {
  Shop shop = supplyShop();
  // 333 at 14 % is 46.62 -> 47 per line: 94 for two, where the whole would give 93.
  std::string lines = bought("pen", 1000, 333) + "," + bought("tea", 1000, 333);
  // Two lines of 333 give 666 plus 94 tax, 760; paying 759 with no supplier leaves an unpaid part
  // with no one to carry it.
  EXPECT_EQ(shop.refusal(purchase("b1", lines, R"("payments":[{"account":"CASH:main","amount":759}])", 1400)),
            "UNPAID_NO_SUPPLIER");
  auto event = shop.post(purchase("b1", lines, R"("payments":[{"account":"CASH:main","amount":760}])", 1400)).event;
  EXPECT_EQ(balance(shop.engine.state(), "VAT_IN"), 94);
  EXPECT_EQ(balance(shop.engine.state(), "CASH:main"), 100000 - 760);
  // Paid in full, the purchase books no payable line.
  EXPECT_EQ(eventMember(event, "lines").find("AP"), std::string::npos);
}

TEST(Purchase, LastCostIsTakenFromTheLastLineOfTheSku) {
  Shop shop = supplyShop();
  shop.post(purchase("b1", bought("pen", 2000, 100) + "," + bought("pen", 3000, 101), R"("supplierId":"S1")"));
  // Both lines count toward stock (200 + 303 = 503), but only the later line sets the last cost.
  EXPECT_EQ(lastUnitCost(shop.engine.state(), "pen"), 101);
  EXPECT_EQ(stockText(shop, "pen"), "5000/503");
}

TEST(Purchase, RefusalsNameTheFirstFault) {
  const std::pair<std::string, const char*> cases[] = {
      // The open item and unknown products come before every other check.
      {purchase("x", bought("*open*", 1000, 1) + "," + bought("pen", 0, 1), "", -1), "OPEN_ITEM_NOT_BOUGHT"},
      {purchase("x", bought("ink", 1000, 1), "", -1), "UNKNOWN_PRODUCT: ink"},
      {purchase("x", "", "", -1), "NEGATIVE: taxRateBp must not be negative"},
      {purchase("x", ""), "NO_LINES"},
      {purchase("x", bought("pen", 0, 1)), "NOT_POSITIVE: qty must be positive"},
      {purchase("x", bought("pen", 1000, -1)), "NEGATIVE: unitCost must not be negative"},
      {purchase("x", bought("pen", 1000, 1, R"(,"unit":"crate")")), "UNKNOWN_UNIT: pen/crate"},
      {purchase("x", bought("pen", 1000, 100), R"("payments":[{"account":"CASH:main","amount":101}])"), "OVERPAID"},
      {purchase("x", bought("pen", 1000, 100), R"("payments":[{"account":"CASH:main","amount":99}])"),
       "UNPAID_NO_SUPPLIER"},
      {purchase("x", bought("pen", 1000, 100), R"("supplierId":"  ")"), "UNPAID_NO_SUPPLIER"},
      {purchase("x", bought("pen", 1000, 100), R"("payments":[{"account":"AP","amount":100}])"),
       "NOT_MONEY_ACCOUNT: AP"},
      {purchase("x", bought("pen", 1000, 100), R"("supplierId":"S1","poId":"PO-1")"), "PO_NOT_FOUND: PO-1"},
      {command("purchase", "x", R"("loc":"a|b","taxRateBp":0,"lines":[)" + bought("pen", 1000, 1) + "]"),
       "BAD_LOCATION: a|b"},
  };
  Shop shop = supplyShop();
  // The cases with taxRateBp -1 show the order: the open item and unknown products are reported
  // before the negative rate, and that is reported before an empty line list.
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
  // Only the three setup commands are stored, so no refused purchase left an event.
  EXPECT_EQ(shop.engine.size(), 3u);
}

// Pens: 5 counted in at 160 each, then 5 bought at 200 each from S1 (line
// value 1000): 10 on hand at an average of 180.
Shop pensAtAverage180() {
  Shop shop = supplyShop();
  shop.post(stockCount("c1", "pen", "shop", 5000, R"(,"unitCost":160)"));
  shop.post(purchase("b1", bought("pen", 5000, 200), R"("supplierId":"S1")"));
  EXPECT_EQ(stockText(shop, "pen"), "10000/1800");
  return shop;
}

TEST(PurchaseReturn, AgainstAPurchaseCreditsWhatWasPaidAndBooksTheGapToCogs) {
  Shop shop = pensAtAverage180();
  // Two pens go back to b1, whose line cost 200 each, so 400 comes off the debt to S1; stock
  // leaves at the 180 average, 360, and the 40 gap is credited to COGS.
  auto event = shop.post(purchaseReturn("r1", sent("pen", 2000), R"("supplierId":"S1","purchaseOpId":"b1")")).event;
  EXPECT_EQ(eventMember(event, "lines"),
            R"([{"account":"AP","credit":0,"debit":400,"party":"S1"},{"account":"INVENTORY","credit":360,"debit":0},)"
            R"({"account":"COGS","credit":40,"debit":0}])");
  EXPECT_EQ(eventMember(event, "meta"), R"({"purchaseReturn":{"lines":[{"index":0,"qty":2000,"value":400}],"purchaseOpId":"b1"}})");
  // Stock falls by two pens and 360. S1 is now owed 600, and the purchase records what has come
  // back on its line as rQty and rValue.
  EXPECT_EQ(stockText(shop, "pen"), "8000/1440");
  EXPECT_EQ(supplierBalance(shop.engine.state(), "S1"), 600);
  EXPECT_EQ(*purchaseInfo(shop.engine.state(), "b1"),
            R"({"lines":[{"qty":5000,"rQty":2000,"rValue":400,"sku":"pen","value":1000}],"loc":"shop","supplierId":"S1","taxRateBp":0})");
}

TEST(PurchaseReturn, WithoutAPurchaseIsValuedAtAverageCostAndNeverTouchesCogs) {
  Shop shop = pensAtAverage180();
  auto event = shop.post(purchaseReturn("r1", sent("pen", 2000),
                                        R"("refunds":[{"account":"CASH:main","amount":410}])", 1400)).event;
  EXPECT_EQ(eventMember(event, "lines"),
            R"([{"account":"CASH:main","credit":0,"debit":410},{"account":"INVENTORY","credit":360,"debit":0},)"
            R"({"account":"VAT_IN","credit":50,"debit":0}])");
  EXPECT_EQ(eventMember(event, "meta"), "{}");
}

TEST(PurchaseReturn, TwoLinesOfOneSkuTakeDifferentPurchaseLinesAndTheLastReturnTakesTheRest) {
  Shop shop = supplyShop();
  shop.post(purchase("b1", bought("pen", 2000, 100) + "," + bought("pen", 3000, 200), R"("supplierId":"S1")"));
  auto event = shop.post(purchaseReturn("r1", sent("pen", 2000) + "," + sent("pen", 2000),
                                        R"("supplierId":"S1","purchaseOpId":"b1")")).event;
  EXPECT_EQ(eventMember(event, "meta"),
            R"({"purchaseReturn":{"lines":[{"index":0,"qty":2000,"value":200},{"index":1,"qty":2000,"value":400}],"purchaseOpId":"b1"}})");
  // One pen of line 1 is left, worth 200: the value that completes a line is whatever it has left.
  event = shop.post(purchaseReturn("r2", sent("pen", 1000), R"("supplierId":"S1","purchaseOpId":"b1")")).event;
  EXPECT_EQ(eventMember(event, "meta"),
            R"({"purchaseReturn":{"lines":[{"index":1,"qty":1000,"value":200}],"purchaseOpId":"b1"}})");
  // With both purchase lines used up, even one thousandth of a pen is refused.
  EXPECT_EQ(shop.refusal(purchaseReturn("r3", sent("pen", 1), R"("supplierId":"S1","purchaseOpId":"b1")")),
            "RETURN_EXCEEDS_PURCHASE: pen");
  // All 800 owed to S1 came back, and all five pens left stock at their 160 average.
  EXPECT_EQ(supplierBalance(shop.engine.state(), "S1"), 0);
  EXPECT_EQ(stockText(shop, "pen"), "0/0");
}

TEST(PurchaseReturn, Refusals) {
  Shop shop = pensAtAverage180();
  // Against b1 (5 pens, 1000) and 10 pens worth 1800 on hand: a missing or different supplier, or
  // another location, mismatches b1; 5001 exceeds the 5000 bought, and tea is not on b1. Without a
  // purchase one pen is valued at 180, so a 181 refund is too much, while 179 leaves a credit that
  // needs a supplier.
  const std::pair<std::string, const char*> cases[] = {
      {purchaseReturn("x", sent("pen", 1000), R"("supplierId":"S1")", -1), "NEGATIVE: taxRateBp must not be negative"},
      {purchaseReturn("x", "", R"("supplierId":"S1")"), "NO_LINES"},
      {purchaseReturn("x", sent("pen", 0), R"("supplierId":"S1")"), "NOT_POSITIVE: qty must be positive"},
      {purchaseReturn("x", sent("pen", 1000), R"("supplierId":"S1","purchaseOpId":"zz")"), "PURCHASE_NOT_FOUND: zz"},
      {purchaseReturn("x", sent("pen", 1000), R"("purchaseOpId":"b1")"), "PURCHASE_MISMATCH"},
      {purchaseReturn("x", sent("pen", 1000), R"("supplierId":"S2","purchaseOpId":"b1")"), "PURCHASE_MISMATCH"},
      {command("purchaseReturn", "x",
               R"("loc":"back","taxRateBp":0,"supplierId":"S1","purchaseOpId":"b1","lines":[)" + sent("pen", 1) + "]"),
       "PURCHASE_MISMATCH"},
      {purchaseReturn("x", sent("pen", 5001), R"("supplierId":"S1","purchaseOpId":"b1")"),
       "RETURN_EXCEEDS_PURCHASE: pen"},
      {purchaseReturn("x", sent("tea", 1000), R"("supplierId":"S1","purchaseOpId":"b1")"),
       "RETURN_EXCEEDS_PURCHASE: tea"},
      {purchaseReturn("x", sent("pen", 1000), R"("supplierId":"S1","refunds":[{"account":"CASH:main","amount":181}])"),
       "OVER_REFUND"},
      {purchaseReturn("x", sent("pen", 1000), R"("refunds":[{"account":"CASH:main","amount":179}])"),
       "CREDIT_NO_SUPPLIER"},
      {purchaseReturn("x", sent("pen", 10001), R"("supplierId":"S1")"), "INSUFFICIENT_STOCK: pen|shop"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

TEST(SupplierPayment, PaysDownWhatIsOwedAndNoMore) {
  Shop shop = pensAtAverage180();
  // Pays from cash to S1 unless more names another supplier.
  auto pay = [](std::string_view opId, int64_t amount, std::string_view more = R"("supplierId":"S1")") {
    return command("supplierPayment", opId,
                   R"("from":"CASH:main","amount":)" + std::to_string(amount) + "," + std::string(more));
  };
  // S1 is owed 1000 from b1, so 1001 exceeds it; S2 has no balance at all.
  EXPECT_EQ(shop.refusal(pay("x", 1001)), "EXCEEDS_BALANCE");
  EXPECT_EQ(shop.refusal(pay("x", 1, R"("supplierId":"S2")")), "EXCEEDS_BALANCE");
  EXPECT_EQ(shop.refusal(pay("x", 0)), "NOT_POSITIVE: amount must be positive");
  EXPECT_EQ(shop.refusal(command("supplierPayment", "x", R"("from":"AR","amount":1,"supplierId":"S1")")),
            "NOT_MONEY_ACCOUNT: AR");
  auto event = shop.post(pay("s1", 1000)).event;
  // Paying the full 1000 debits the payable for S1 and credits cash.
  EXPECT_EQ(eventMember(event, "lines"),
            R"([{"account":"AP","credit":0,"debit":1000,"party":"S1"},{"account":"CASH:main","credit":1000,"debit":0}])");
  EXPECT_EQ(supplierBalance(shop.engine.state(), "S1"), 0);
}

TEST(SupplierRefUsed, FindsTheFirstPurchaseOfThatSupplierAndTrimmedReference) {
  Shop shop = supplyShop();
  // b2 is posted first with a padded reference; the reference on b1 matches it once trimmed.
  shop.post(purchase("b2", bought("pen", 1000, 1), R"("supplierId":"S1","supplierRef":" INV-7 ")"));
  shop.post(purchase("b1", bought("pen", 1000, 1), R"("supplierId":"S1","supplierRef":"INV-7")"));
  shop.post(purchase("b3", bought("pen", 1000, 1), R"("supplierRef":"INV-7","payments":[{"account":"CASH:main","amount":1}])"));
  const State& s = shop.engine.state();
  EXPECT_EQ(supplierRefUsed(s, "S1", "INV-7 "), "b2");  // first sealed, though "b1" sorts first
  // An empty supplier matches b3, the only purchase that had none.
  EXPECT_EQ(supplierRefUsed(s, "", "INV-7"), "b3");
  EXPECT_EQ(supplierRefUsed(s, "S2", "INV-7"), std::nullopt);
  // A blank reference finds nothing.
  EXPECT_EQ(supplierRefUsed(s, "S1", "  "), std::nullopt);
  // Event 3 is b2, after the capital and the two products; its meta stores the trimmed reference.
  EXPECT_NE(eventMember(shop.engine.eventText(3), "meta").find(R"("ref":"INV-7","supplierId":"S1")"), std::string::npos);
}

Shop everyPurchasingType() {
  // Events in order: 0 capital, 1 and 2 products, 3 count, 4 b1, 5 b2, 6 r1, 7 r2, 8 payment; the
  // forged-fact cases below index into this list.
  Shop shop = pensAtAverage180();
  shop.post(purchase("b2", bought("tea", 2000, 6000, R"(,"unit":"box")"), R"("supplierId":"S2","supplierRef":"A-1")", 1400));
  shop.post(purchaseReturn("r1", sent("pen", 2000), R"("supplierId":"S1","purchaseOpId":"b1")"));
  shop.post(purchaseReturn("r2", sent("tea", 1000), R"("supplierId":"S2")", 1400));
  shop.post(command("supplierPayment", "s1", R"("from":"CASH:main","amount":500,"supplierId":"S1")"));
  return shop;
}

TEST(PurchasingReplay, GivesTheSameStateAndAnEmptyAudit) {
  Shop shop = everyPurchasingType();
  // Rebuilding from the event list alone must give an identical snapshot, purchases included, and
  // the tea last cost of 500 from b2's two boxes at 6000.
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(shop.eventsJson()));
  EXPECT_EQ(replayed.snapshot(), shop.engine.snapshot());
  EXPECT_NE(shop.engine.snapshot().find(R"("purchases":{"b1":{)"), std::string::npos);
  EXPECT_EQ(lastUnitCost(replayed.state(), "tea"), 500);
  EXPECT_TRUE(shop.engine.audit().empty());
  EXPECT_TRUE(replayed.audit().empty());
}

TEST(PurchasingReplay, ForgedFactsAreRefusedAsABrokenChain) {
  Shop shop = everyPurchasingType();
  // Each case edits one stored event by index and expects replay to refuse it with that detail: 4
  // is b1 with one line of 5 pens worth 1000, 5 is b2 with its box unit, and 6 is r1 against b1,
  // so index 1, qty 5001 and value 1001 all exceed b1.
  testing::expectForgedFactsRefused(shop, {
      {4, [](Json& e, JsonAlloc& a) { e["meta"]["purchase"]["lines"][0]["sku"].SetString("*open*", a); }, "bad meta.purchase"},
      {4, [](Json& e, JsonAlloc&) { e["meta"]["purchase"]["lines"][0]["qty"].SetInt64(0); }, "bad meta.purchase"},
      {4, [](Json& e, JsonAlloc&) { e["meta"]["purchase"]["lines"][0]["value"].SetInt64(-1); }, "bad meta.purchase"},
      // A last cost of one base unit beyond the safe range.
      {4, [](Json& e, JsonAlloc&) {
         // With one thousandth of a unit worth the largest safe integer, a whole unit would cost a
         // thousand times that.
         e["meta"]["purchase"]["lines"][0]["value"].SetInt64(9007199254740991);
         e["meta"]["purchase"]["lines"][0]["qty"].SetInt64(1);
       }, "bad meta.purchase"},
      {4, [](Json& e, JsonAlloc& a) { e["meta"]["purchase"]["supplierId"].SetString(" S1", a); }, "bad meta.purchase"},
      {4, [](Json& e, JsonAlloc& a) { e["meta"]["purchase"].AddMember("ref", "", a); }, "bad meta.purchase"},
      {4, [](Json& e, JsonAlloc& a) { e["meta"]["purchase"]["loc"].SetString("", a); }, "bad meta.purchase"},
      {4, [](Json& e, JsonAlloc&) { e["meta"]["purchase"]["lines"].SetArray(); }, "bad meta.purchase"},
      {5, [](Json& e, JsonAlloc& a) { e["meta"]["purchase"]["lines"][0].RemoveMember("uQty"); (void)a; }, "bad meta.purchase"},
      {6, [](Json& e, JsonAlloc& a) { e["meta"]["purchaseReturn"]["purchaseOpId"].SetString("b9", a); }, "bad meta.purchaseReturn"},
      {6, [](Json& e, JsonAlloc&) { e["meta"]["purchaseReturn"]["lines"][0]["index"].SetInt64(1); }, "bad meta.purchaseReturn"},
      {6, [](Json& e, JsonAlloc&) { e["meta"]["purchaseReturn"]["lines"][0]["qty"].SetInt64(5001); }, "bad meta.purchaseReturn"},
      {6, [](Json& e, JsonAlloc&) { e["meta"]["purchaseReturn"]["lines"][0]["value"].SetInt64(1001); }, "bad meta.purchaseReturn"},
      {6, [](Json& e, JsonAlloc& a) {
         // A copy of r1's first line is appended, so r1 claims the same purchase line twice.
         Json again(e["meta"]["purchaseReturn"]["lines"][0], a);
         e["meta"]["purchaseReturn"]["lines"].PushBack(again, a);
       }, "bad meta.purchaseReturn"},
  });
}

}  // namespace
}  // namespace qv
