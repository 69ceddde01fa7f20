/*
 * Tests stock records of quantity and value kept per product and location. takeOut and putIn are
 * checked directly on a Building, and waste, counts, transfers, low-stock lists, the stock list
 * and replay are checked through the Shop fixture. Goods leave at average cost, with the last
 * units taking whatever value remains. Refusals are checked in their order, and altered waste
 * facts in a sealed event must break the chain on replay.
 */
#include "engine/catalogue/stock.h"

#include <gtest/gtest.h>

#include "engine/catalogue/catalogue.h"
#include "engine/tests/catalogue_fixture.h"

namespace qv {
namespace {

using testing::errorOf;
using testing::eventMember;
using testing::JsonValue;
using testing::Shop;
using testing::stockCount;
using testing::transfer;
using testing::upsert;
using testing::waste;

// Formats a record as "qty/value", which gives "0/0" for a record never held.
std::string recordOf(const State& state, std::string_view sku, std::string_view loc) {
  StockRecord r = stockOf(state, sku, loc);
  return std::to_string(r.qty) + "/" + std::to_string(r.value);
}

// Stock (3000, 1000) of tea at the shop, through counts: (3, 1) at a unit
// cost of 333, then 2997 more at that average, worth 999.
Shop teaAt3000For1000() {
  Shop shop;
  // These figures fit a value of qty × unitCost ÷ 1000, rounded: 3 × 333 ÷ 1000 gives 1. The other
  // counts in this file fit it too, such as 1000 at 500 giving 500 and 2000 at 250 giving 500.
  shop.post(stockCount("c1", "tea", "shop", 3, R"(,"unitCost":333)"));
  shop.post(stockCount("c2", "tea", "shop", 3000));
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "shop"), "3000/1000");
  return shop;
}

TEST(TakeOut, SuccessiveTakesOfOneCommandSeeEachOtherAndEmptyTheKeyExactly) {
  State state;
  state.stock["tea|shop"] = {3000, 1000};
  // The Building reads the given State but keeps its own stock map, which later takes see and
  // which the final check shows the state never receives.
  Building building{.state = state};
  Built out;
  // 1000 of 3000 units worth 1000 takes floor(1000 × 1000 / 3000) = 333. The remaining 2000 units
  // are then all that is left, so they take the whole 667.
  EXPECT_EQ(takeOut(building, out, "tea", "shop", 1000), 333);
  EXPECT_EQ(takeOut(building, out, "tea", "shop", 2000), 667);  // the last unit takes the rest
  EXPECT_EQ(building.stock.at("tea|shop").qty, 0);
  EXPECT_EQ(building.stock.at("tea|shop").value, 0);
  EXPECT_EQ(errorOf([&] { takeOut(building, out, "tea", "shop", 1); }), "INSUFFICIENT_STOCK: tea|shop");
  putIn(building, out, "tea", "shop", 500, 40);
  // After the key is emptied, 500 units are put in worth 40, so 250 of them take 40 × 250 / 500 =
  // 20.
  EXPECT_EQ(takeOut(building, out, "tea", "shop", 250), 20);
  // The moves are, in order, the two takes, the put-in and the last take; the refused take adds
  // none.
  ASSERT_EQ(out.moves.size(), 4u);
  EXPECT_EQ(out.moves[1].qty, -2000);
  EXPECT_EQ(out.moves[1].value, -667);
  EXPECT_EQ(out.moves[2].value, 40);
  EXPECT_EQ(state.stock.find("tea|shop")->qty, 3000);  // building never touches the state
}

// Products and locations are joined with a bar into one key, so either part holding a bar is
// refused by name. An empty part is refused without a name, and no refused call records a move.
TEST(TakeOut, StockKeyPartsMayNotHoldABar) {
  State state;
  Building building{.state = state};
  Built out;
  // "a|b" at "c" and "a" at "b|c" would both be the key "a|b|c".
  EXPECT_EQ(errorOf([&] { putIn(building, out, "a|b", "c", 1, 1); }), "BAD_PRODUCT: a|b");
  EXPECT_EQ(errorOf([&] { putIn(building, out, "a", "b|c", 1, 1); }), "BAD_LOCATION: b|c");
  EXPECT_EQ(errorOf([&] { takeOut(building, out, "a|b", "c", 0); }), "BAD_PRODUCT: a|b");
  EXPECT_EQ(errorOf([&] { takeOut(building, out, "", "c", 0); }), "BAD_PRODUCT");
  EXPECT_EQ(errorOf([&] { takeOut(building, out, "a", "", 0); }), "BAD_LOCATION");
  EXPECT_TRUE(out.moves.empty());
}

TEST(Waste, TakesOutAtAverageCostAndPostsItToWasteExpense) {
  Shop shop = teaAt3000For1000();
  // The waste takes 333 out of 3000 worth 1000, the same as a plain take, and books it as a debit
  // to EXP:waste and a credit to INVENTORY.
  std::string first(shop.post(waste("w1", "tea", "shop", 1000)).event);
  EXPECT_EQ(eventMember(first, "lines"),
            R"([{"account":"EXP:waste","credit":0,"debit":333},{"account":"INVENTORY","credit":333,"debit":0}])");
  EXPECT_EQ(eventMember(first, "moves"), R"([{"loc":"shop","qty":-1000,"sku":"tea","value":-333}])");
  EXPECT_EQ(eventMember(first, "meta"), R"({"waste":{"cost":333,"loc":"shop","qty":1000,"reason":"broken","sku":"tea"}})");
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "shop"), "2000/667");
  // The remaining 2000 take all of the 667 left, so both the record and the INVENTORY balance end
  // at zero.
  shop.post(waste("w2", "tea", "shop", 2000));
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "shop"), "0/0");
  EXPECT_EQ(shop.engine.state().balances.at("INVENTORY"), 0);
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(Waste, RefusesInItsOrder) {
  Shop shop = teaAt3000For1000();
  // The checks run in this order: quantity, then the reason (blank or not a string), then product,
  // then location, and stock last, where 3001 exceeds the 3000 held.
  for (const auto& [command, refusal] : std::initializer_list<std::pair<std::string, const char*>>{
           {waste("w", "tea", "shop", 0, ""), "NOT_POSITIVE: qty must be positive"},
           {waste("w", "tea", "shop", 1, "  "), "WASTE_NEEDS_REASON"},
           {testing::command("waste", "w", R"("sku":"tea","loc":"shop","qty":1,"reason":7)"), "WASTE_NEEDS_REASON"},
           {waste("w", "tea|x", "shop", 1), "BAD_PRODUCT: tea|x"},
           {waste("w", "tea", "back|room", 1), "BAD_LOCATION: back|room"},
           {waste("w", "tea", "shop", 3001), "INSUFFICIENT_STOCK: tea|shop"},
       })
    EXPECT_EQ(shop.refusal(command), refusal) << command;
}

TEST(Waste, ReasonIsTrimmedAndCutAt200UnitsWithoutSplittingACharacter) {
  // The page counts UTF-16 code units: a character above U+FFFF counts two.
  const std::string face = "\xF0\x9F\x98\x80", alef = "\xD8\xA7";
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case { std::string reason, kept; };
  // 198 letters plus the face make exactly 200 units, so only the trailing "b " goes. 199 letters
  // plus the face would make 201, so the face is dropped whole. 200 two-byte characters are 200
  // units, so only "x" is cut. The three-byte sequences in the last case are trimmed like blanks.
  const Case cases[] = {
      {" " + repeat("a", 198) + face + "b ", repeat("a", 198) + face},
      {repeat("a", 199) + face, repeat("a", 199)},
      {repeat("a", 199) + " b", repeat("a", 199)},  // a cut that ends on a blank is trimmed again
      {repeat(alef, 200) + "x", repeat(alef, 200)},
      {"\xE2\x80\x83 wet box \xE2\x80\x83", "wet box"},
  };
  Shop shop = teaAt3000For1000();
  int n = 0;
  for (const auto& c : cases) {
    // Each waste gets its own op id, and each takes one unit from the same stock.
    std::string event(shop.post(waste("w" + std::to_string(++n), "tea", "shop", 1, c.reason)).event);
    JsonValue meta(eventMember(event, "meta"));
    EXPECT_EQ(*textMember((*meta)["waste"], "reason"), c.kept);
  }
}

TEST(Waste, TwoInOneBatchBeyondTheStockLeaveNothingBehind) {
  Shop shop = teaAt3000For1000();
  std::string before = shop.engine.snapshot();
  // The second waste sees the first's take, leaving 1000, so asking for 1001 fails. The whole
  // batch is then undone: the log keeps only the two counts, and the snapshot is unchanged.
  JsonValue batch("[" + waste("w1", "tea", "shop", 2000) + "," + waste("w2", "tea", "shop", 1001) + "]");
  EXPECT_EQ(errorOf([&] { shop.engine.postAll(*batch); }), "INSUFFICIENT_STOCK: tea|shop");
  EXPECT_EQ(shop.engine.size(), 2u);
  EXPECT_EQ(shop.engine.snapshot(), before);
}

TEST(StockCount, PostsTheDifferenceToShrinkage) {
  Shop shop;
  shop.post(stockCount("c1", "tea", "shop", 1000, R"(,"unitCost":500)"));
  // Counting 3000 finds 2000 more at the average of 500 per 1000 units, so inventory rises by 1000
  // against SHRINKAGE.
  std::string surplus(shop.post(stockCount("c2", "tea", "shop", 3000)).event);
  EXPECT_EQ(eventMember(surplus, "lines"),
            R"([{"account":"INVENTORY","credit":0,"debit":1000},{"account":"SHRINKAGE","credit":1000,"debit":0}])");
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "shop"), "3000/1500");
  // 500 short of 3000 worth 1500 is taken at 250 and debited to SHRINKAGE.
  std::string shortage(shop.post(stockCount("c3", "tea", "shop", 2500)).event);
  EXPECT_EQ(eventMember(shortage, "lines"),
            R"([{"account":"SHRINKAGE","credit":0,"debit":250},{"account":"INVENTORY","credit":250,"debit":0}])");
  EXPECT_EQ(eventMember(shortage, "moves"), R"([{"loc":"shop","qty":-500,"sku":"tea","value":-250}])");
  // A count equal to the record posts no lines and no moves.
  std::string same(shop.post(stockCount("c4", "tea", "shop", 2500)).event);
  EXPECT_EQ(eventMember(same, "lines"), "[]");
  EXPECT_EQ(eventMember(same, "moves"), "[]");
  shop.post(stockCount("c5", "tea", "shop", 0));
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "shop"), "0/0");
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(StockCount, FindingStockWhereNoneIsRecordedNeedsAUnitCost) {
  Shop shop;
  // In order, the cases are a negative count, found stock with no unit cost, a null cost, a
  // negative cost and a barred product. The last has a count of 0, yet is refused for the product.
  for (const auto& [command, refusal] : std::initializer_list<std::pair<std::string, const char*>>{
           {stockCount("c", "tea", "store", -1), "NEGATIVE: counted must not be negative"},
           {stockCount("c", "tea", "store", 2000), "UNIT_COST_REQUIRED"},
           {stockCount("c", "tea", "store", 2000, R"(,"unitCost":null)"), "UNIT_COST_REQUIRED"},
           {stockCount("c", "tea", "store", 2000, R"(,"unitCost":-1)"), "NEGATIVE: unitCost must not be negative"},
           {stockCount("c", "tea|x", "store", 0), "BAD_PRODUCT: tea|x"},
       })
    EXPECT_EQ(shop.refusal(command), refusal) << command;
  shop.post(stockCount("c1", "tea", "store", 2000, R"(,"unitCost":250)"));
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "store"), "2000/500");
  // Nothing recorded and nothing found: no unit cost needed, nothing moves.
  std::string none(shop.post(stockCount("c2", "salt", "store", 0)).event);
  EXPECT_EQ(eventMember(none, "moves"), "[]");
}

// A transfer takes 333 out at the source's average and puts the same value in at the destination.
// Inventory as a whole does not change, so no lines are posted.
TEST(StockTransfer, MovesValueWithTheGoodsAndPostsNoLines) {
  Shop shop = teaAt3000For1000();
  std::string event(shop.post(transfer("t1", "tea", 1000, "shop", "store")).event);
  EXPECT_EQ(eventMember(event, "lines"), "[]");
  EXPECT_EQ(eventMember(event, "moves"),
            R"([{"loc":"shop","qty":-1000,"sku":"tea","value":-333},{"loc":"store","qty":1000,"sku":"tea","value":333}])");
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "shop"), "2000/667");
  EXPECT_EQ(recordOf(shop.engine.state(), "tea", "store"), "1000/333");
  // Quantity is checked before sameness of locations. A missing "to" is refused as BAD_LOCATION
  // without a name.
  for (const auto& [command, refusal] : std::initializer_list<std::pair<std::string, const char*>>{
           {transfer("t", "tea", 0, "shop", "shop"), "NOT_POSITIVE: qty must be positive"},
           {transfer("t", "tea", 1, "shop", "shop"), "SAME_LOCATION"},
           {transfer("t", "tea", 2001, "shop", "store"), "INSUFFICIENT_STOCK: tea|shop"},
           {transfer("t", "tea", 1, "shop", "back|room"), "BAD_LOCATION: back|room"},
           {testing::command("stockTransfer", "t", R"("sku":"tea","qty":1,"from":"shop")"), "BAD_LOCATION"},
       })
    EXPECT_EQ(shop.refusal(command), refusal) << command;
}

TEST(LowStock, ListsProductsAtOrBelowTheirReorderLevel) {
  Shop shop;
  // Product a sits exactly at its level and so is low, while b is one above. c has no level and is
  // never listed. d has level 0 and no stock, so it is listed.
  shop.post(upsert("a", R"({"sku":"a","name":"A","price":1,"reorderAt":5000})"));
  shop.post(upsert("b", R"({"sku":"b","name":"B","price":1,"reorderAt":5000})"));
  shop.post(upsert("c", R"({"sku":"c","name":"C","price":1})"));
  shop.post(upsert("d", R"({"sku":"d","name":"D","price":1,"reorderAt":0})"));
  shop.post(stockCount("ca", "a", "shop", 5000, R"(,"unitCost":10)"));
  shop.post(stockCount("cb", "b", "shop", 5001, R"(,"unitCost":10)"));
  auto low = lowStock(shop.engine.state(), "shop");
  ASSERT_EQ(low.size(), 2u);
  EXPECT_EQ(low[0].sku, "a");
  EXPECT_EQ(low[0].qty, 5000);
  EXPECT_EQ(low[0].reorderAt, 5000);
  EXPECT_EQ(low[1].sku, "d");
  // Nothing is held at store, so a, b and d all read 0, which is at or below their levels.
  EXPECT_EQ(lowStock(shop.engine.state(), "store").size(), 3u);
}

// The low lists are kept as events apply, not scanned: after each step they
// must read as a scan of the catalogue would, at a location that held stock
// first, one that appears later, and after a replay of the log.
TEST(LowStock, KeptListsFollowMovesReorderLevelsAndNewProducts) {
  // The reference reads every product in catalogue order, counts a missing record as 0, and lists
  // those at or below a set level.
  auto scanned = [](const State& state, std::string_view loc) {
    std::string out;
    for (const std::string& sku : state.catalogueOrder) {
      const Product& product = state.products.find(sku)->second;
      int64_t qty = stockOf(state, sku, loc).qty;
      if (product.reorderAt && qty <= *product.reorderAt) out += sku + ":" + std::to_string(qty) + " ";
    }
    return out;
  };
  auto kept = [](const State& state, std::string_view loc) {
    std::string out;
    for (const auto& line : lowStock(state, loc)) out += line.sku + ":" + std::to_string(line.qty) + " ";
    return out;
  };
  Shop shop;
  shop.post(upsert("a", R"({"sku":"a","name":"A","price":1,"reorderAt":5000})"));
  shop.post(upsert("b", R"({"sku":"b","name":"B","price":1})"));
  // By the end, a holds 4000 at shop against a level of 1000 and so drops off the list. b holds
  // 100 against a level of 100, and c holds nothing at shop against a level of 0.
  const std::vector<std::string> steps = {
      stockCount("s1", "a", "shop", 6000, R"(,"unitCost":10)"),
      stockCount("s2", "b", "shop", 100, R"(,"unitCost":10)"),
      upsert("b2", R"({"sku":"b","name":"B","price":1,"reorderAt":100})"),
      transfer("t1", "a", 2000, "shop", "store"),
      upsert("c", R"({"sku":"c","name":"C","price":1,"reorderAt":0})"),
      upsert("a2", R"({"sku":"a","name":"A","price":1,"reorderAt":1000})"),
      stockCount("s3", "c", "store", 1, R"(,"unitCost":10)"),
  };
  for (const auto& step : steps) {
    shop.post(step);
    for (std::string_view loc : {"shop", "store", "van"})
      EXPECT_EQ(kept(shop.engine.state(), loc), scanned(shop.engine.state(), loc)) << step << " at " << loc;
  }
  EXPECT_EQ(kept(shop.engine.state(), "shop"), "b:100 c:0 ");
  shop.engine.rewind(shop.engine.size());
  for (std::string_view loc : {"shop", "store", "van"})
    EXPECT_EQ(kept(shop.engine.state(), loc), scanned(shop.engine.state(), loc)) << "replayed, at " << loc;
  // More changes than are worth noting one by one: the next read rebuilds.
  for (int i = 0; i < 4200; ++i) {
    std::string sku = "p" + std::to_string(i);
    shop.post(upsert(sku, R"({"sku":")" + sku + R"(","name":"P","price":1,"reorderAt":)" + std::to_string(i % 3) + "}"));
  }
  shop.post(transfer("t2", "a", 1000, "shop", "van"));
  EXPECT_TRUE(shop.engine.state().lowStock.rebuild);
  // These reads rebuild the lists, which must still match the scan, and clear the flag.
  for (std::string_view loc : {"shop", "store", "van"})
    EXPECT_EQ(kept(shop.engine.state(), loc), scanned(shop.engine.state(), loc)) << "rebuilt, at " << loc;
  EXPECT_FALSE(shop.engine.state().lowStock.rebuild);
}

TEST(StockList, GivesEveryRecordWithItsSkuAndPlace) {
  Shop shop = teaAt3000For1000();
  // Moving all 3000 out leaves the shop record at quantity 0 and still listed. Records come out
  // with "back room" before "shop".
  shop.post(transfer("t1", "tea", 3000, "shop", "back room"));
  auto lines = stockList(shop.engine.state());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].sku, "tea");
  EXPECT_EQ(lines[0].loc, "back room");
  EXPECT_EQ(lines[0].value, 1000);
  EXPECT_EQ(lines[1].loc, "shop");
  EXPECT_EQ(lines[1].qty, 0);
  EXPECT_EQ(recordOf(shop.engine.state(), "salt", "shop"), "0/0");
}

// Every catalogue and stock command, then a replay: same snapshot, a clean
// self-check, and the indexes that the snapshot does not show agree too.
TEST(Replay, CatalogueAndStockEventsReplayToTheSameStateAndIndexes) {
  Shop shop = teaAt3000For1000();
  // p1 adds barcodes and a box unit with its own barcode. p3 then replaces the barcodes and leaves
  // the unit out, so the replayed state must no longer find the unit's barcode.
  shop.post(upsert("p1", R"({"sku":"tea","name":"Tea","price":100,"reorderAt":9000,"barcodes":["2000000000015"],"units":[{"id":"box","name":"Box","factor":12,"price":1100,"barcodes":["7001"]}]})"));
  shop.post(testing::command("priceChange", "p2", R"("sku":"tea","price":120,"official":130)"));
  shop.post(upsert("p3", R"({"sku":"tea","name":"Tea","price":120,"official":130,"reorderAt":9000,"barcodes":["2000000000428"]})"));
  shop.post(transfer("t1", "tea", 1000, "shop", "store"));
  shop.post(waste("w1", "tea", "store", 400, "wet"));
  shop.post(stockCount("c3", "tea", "shop", 2500));

  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(shop.eventsJson()));
  EXPECT_EQ(replayed.snapshot(), shop.engine.snapshot());
  EXPECT_NE(shop.engine.snapshot().find(R"("products":{"tea":{"barcodes":["2000000000428"])"), std::string::npos);
  EXPECT_TRUE(replayed.audit().empty());
  EXPECT_TRUE(shop.engine.audit().empty());
  const State& live = shop.engine.state();
  const State& again = replayed.state();
  // The barcode counter, the barcode index, the price history and the low-stock list are not shown
  // in the snapshot, so they are compared directly.
  EXPECT_EQ(nextInternalBarcode(again), nextInternalBarcode(live));
  EXPECT_EQ(nextInternalBarcode(again), "2000000000435");
  EXPECT_FALSE(lookup(again, "7001"));
  EXPECT_EQ(productByBarcode(again, "2000000000428"), product(live, "tea"));
  EXPECT_EQ(priceHistory(again, "tea").size(), 2u);
  // Shop ends at 2500 against a level of 9000, so tea is its single low line.
  EXPECT_EQ(lowStock(again, "shop").size(), 1u);

  Shop member;
  // Appending the sealed events to a fresh engine must reach the same snapshot as posting them.
  member.engine.appendSealed(*JsonValue(shop.eventsJson()));
  EXPECT_EQ(member.engine.snapshot(), shop.engine.snapshot());
}

TEST(Replay, MalformedWasteFactsAndMovesAreRefusedAsABrokenChain) {
  Shop shop = teaAt3000For1000();
  shop.post(waste("w1", "tea", "shop", 10));
  // Each case alters one fact of the sealed waste event. The cases are an empty reason, one past
  // 200 characters, and an untrimmed reason. Then come a zero quantity, a negative cost, a barred
  // location and an extra member. Last are waste not being an object, and a move whose sku holds a
  // bar or whose location is empty.
  const std::pair<testing::Forgery, const char*> cases[] = {
      {[](Json& e, JsonAlloc& a) { e["meta"]["waste"]["reason"].SetString("", a); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc& a) { e["meta"]["waste"]["reason"].SetString(std::string(201, 'x').c_str(), a); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc& a) { e["meta"]["waste"]["reason"].SetString("wet ", a); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc&) { e["meta"]["waste"]["qty"].SetInt64(0); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc&) { e["meta"]["waste"]["cost"].SetInt64(-1); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc& a) { e["meta"]["waste"]["loc"].SetString("a|b", a); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc& a) { e["meta"]["waste"].AddMember("extra", 1, a); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc&) { e["meta"]["waste"].SetString("broken"); }, "bad meta.waste"},
      {[](Json& e, JsonAlloc& a) { e["moves"][0]["sku"].SetString("tea|shop", a); }, "bad moves"},
      {[](Json& e, JsonAlloc& a) { e["moves"][0]["loc"].SetString("", a); }, "bad moves"},
  };
  for (const auto& [change, fault] : cases) {
    // The waste is the third event of the log, position 2 counted from zero, and the refusal names
    // it as event 3.
    EXPECT_EQ(testing::replayWithForged(shop, 2, change), std::string("CHAIN_BROKEN: event 3: ") + fault);
  }
}

}  // namespace
}  // namespace qv
