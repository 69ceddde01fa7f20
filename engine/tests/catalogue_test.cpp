/*
 * Drives catalogue commands through a test shop and reads the product state back. productUpsert
 * stores a checked record and priceChange rewrites its price. Barcode lookup, price history,
 * catalogue order and internal barcode numbering all follow from those sealed records. Refusals
 * are compared as exact text, and since a refused command seals nothing, a test can try bad
 * commands and carry on with the same shop. The last tests forge a sealed product event and replay
 * the log, checking the shape rules for stored records and that a name refused today still
 * replays.
 */
#include "engine/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include "engine/tests/catalogue_fixture.h"

namespace qv {
namespace {

using testing::errorOf;
using testing::eventMember;
using testing::JsonValue;
using testing::logWith;
using testing::resealed;
using testing::Shop;
using testing::upsert;

TEST(ProductUpsert, StoresTheCheckedRecordWithEveryMemberGiven) {
  Shop shop;
  // The stored record trims the name and each barcode, drops empty codes and repeats of one code,
  // and keeps members it does not check, such as origin, mods and a pack's colour.
  std::string event(shop.post(upsert("p1", R"({"sku":"tea","name":"  Tea ","price":1500,"barcodes":[" 6221 ","","6221","6222"],
      "units":[{"id":"box","name":" Box ","factor":12,"price":17000,"barcodes":["7001",""],"colour":"red"}],
      "mods":[{"id":"m","name":"Milk","price":"x"}],"origin":"EG"})")).event);
  // Members appear in canonical key order at every level, so this text is also what product()
  // returns.
  const std::string record =
      R"({"barcodes":["6221","6222"],"mods":[{"id":"m","name":"Milk","price":"x"}],"name":"Tea","origin":"EG","price":1500,"sku":"tea","units":[{"barcodes":["7001"],"colour":"red","factor":12,"id":"box","name":"Box","price":17000}]})";
  EXPECT_EQ(eventMember(event, "meta"), R"({"product":)" + record + "}");
  // A product event carries the record in meta and moves no money or stock.
  EXPECT_EQ(eventMember(event, "lines"), "[]");
  EXPECT_EQ(eventMember(event, "moves"), "[]");
  EXPECT_EQ(product(shop.engine.state(), "tea"), record);

  // No barcodes given: an empty list; an empty pack list is left out.
  shop.post(upsert("p2", R"({"sku":"salt","name":"Salt","price":0,"units":[]})"));
  EXPECT_EQ(product(shop.engine.state(), "salt"), R"({"barcodes":[],"name":"Salt","price":0,"sku":"salt"})");
  // An unknown sku gives nullopt rather than an error.
  EXPECT_EQ(product(shop.engine.state(), "sugar"), std::nullopt);
}

TEST(ProductUpsert, RefusesInTheOrderOfTheProductCheck) {
  Shop shop;
  shop.post(upsert("other", R"({"sku":"other","name":"Other","price":1,"barcodes":["555"]})"));
  // Wraps pack members into an otherwise valid product, so each case tests one pack rule.
  auto pack = [](std::string_view members) {
    return R"({"sku":"t","name":"Tea","price":1,"units":[)" + std::string(members) + "]}";
  };
  struct Case { std::string product; const char* refusal; };
  // Many cases carry a second fault, so the expected text shows which check runs first. The order
  // is sku and name, the forbidden-name check, price, then the optional amounts with expiry
  // between reorderAt and wholesale. After those come the packs, then the product's own barcodes,
  // and last any clash between codes.
  const Case cases[] = {
      {"5", "BAD_PRODUCT: sku and name are required"},
      {R"({"name":"Tea","price":1})", "BAD_PRODUCT: sku and name are required"},
      {R"({"sku":"","name":"Tea","price":1})", "BAD_PRODUCT: sku and name are required"},
      {R"({"sku":7,"name":"Tea","price":1})", "BAD_PRODUCT: sku and name are required"},
      {R"({"sku":"t","name":"  ","price":1})", "BAD_PRODUCT: sku and name are required"},
      {R"({"sku":"*open*","name":"Tea","price":1})", "BAD_PRODUCT: sku and name are required"},
      // A sku with "|" would share stock keys with another sku.
      {R"({"sku":"t|shop","name":"Tea","price":-1})", "BAD_PRODUCT: t|shop"},
      {R"({"sku":"t","name":" Beer ","price":-1})", "FORBIDDEN_ITEM: Beer"},
      {R"({"sku":"t","name":"Tea"})", "NOT_INTEGER: price must be a safe integer"},
      {R"({"sku":"t","name":"Tea","price":-1,"expiry":"soon"})", "NEGATIVE: price must not be negative"},
      {R"({"sku":"t","name":"Tea","price":1,"official":-1})", "NEGATIVE: official must not be negative"},
      {R"({"sku":"t","name":"Tea","price":1,"official":null})", "NOT_INTEGER: official must be a safe integer"},
      {R"({"sku":"t","name":"Tea","price":1,"reorderAt":1.5,"expiry":"soon"})", "NOT_INTEGER: reorderAt must be a safe integer"},
      {R"({"sku":"t","name":"Tea","price":1,"expiry":"soon","wholesale":-1})", "BAD_DATE: expiry"},
      {R"({"sku":"t","name":"Tea","price":1,"expiry":20260301})", "BAD_DATE: expiry"},
      {R"({"sku":"t","name":"Tea","price":1,"expiry":"","wholesale":-1,"units":[{"name":"Box"}]})",
       "NEGATIVE: wholesale must not be negative"},
      {pack(R"({"name":"Box","factor":12,"price":1})"), "BAD_UNIT: id and name are required"},
      {pack(R"({"id":"box","name":" ","factor":12,"price":1})"), "BAD_UNIT: id and name are required"},
      {pack(R"("box")"), "BAD_UNIT: id and name are required"},
      {pack(R"({"id":"box","name":"Box","factor":1,"price":1})"), "BAD_UNIT: factor is a whole number of base units, 2 or more"},
      {pack(R"({"id":"box","name":"Box","factor":2.5,"price":1})"), "BAD_UNIT: factor is a whole number of base units, 2 or more"},
      {pack(R"({"id":"box","name":"Box","factor":"12","price":1})"), "BAD_UNIT: factor is a whole number of base units, 2 or more"},
      {pack(R"({"id":"box","name":"Box","factor":1e300,"price":1})"), "BAD_UNIT: factor is a whole number of base units, 2 or more"},
      {pack(R"({"id":"box","name":"Box","price":1})"), "BAD_UNIT: factor is a whole number of base units, 2 or more"},
      {pack(R"({"id":"box","name":"Box","factor":2})"), "NOT_INTEGER: unit price must be a safe integer"},
      {pack(R"({"id":"box","name":"Box","factor":2,"price":1,"wholesale":-1})"), "NEGATIVE: unit wholesale must not be negative"},
      {pack(R"({"id":"box","name":"Box","factor":2,"price":1,"barcodes":[7001]})"), "BAD_UNIT: barcodes must be a list of texts"},
      {pack(R"({"id":"box","name":"Box","factor":2,"price":1},{"id":"box","name":"Crate","factor":1,"price":1})"),
       "BAD_UNIT: factor is a whole number of base units, 2 or more"},
      {pack(R"({"id":"box","name":"Box","factor":2,"price":1},{"id":"box","name":"Crate","factor":24,"price":1})"),
       "BAD_UNIT: duplicate unit id"},
      {R"({"sku":"t","name":"Tea","price":1,"units":"box"})", "BAD_UNIT: units must be a list"},
      {R"({"sku":"t","name":"Tea","price":1,"barcodes":"6221","units":[{"name":"Box"}]})", "BAD_UNIT: id and name are required"},
      {R"({"sku":"t","name":"Tea","price":1,"barcodes":"6221"})", "BAD_PRODUCT: barcodes must be a list of texts"},
      {R"({"sku":"t","name":"Tea","price":1,"barcodes":[6221]})", "BAD_PRODUCT: barcodes must be a list of texts"},
      {R"({"sku":"t","name":"Tea","price":1,"barcodes":["1"],"units":[{"id":"box","name":"Box","factor":2,"price":1,"barcodes":[" 1"]}]})",
       "DUPLICATE_BARCODE: 1"},
      {pack(R"({"id":"a","name":"A","factor":2,"price":1,"barcodes":["8"]},{"id":"b","name":"B","factor":3,"price":1,"barcodes":["8"]})"),
       "DUPLICATE_BARCODE: 8"},
      {R"({"sku":"t","name":"Tea","price":1,"barcodes":["9","555","1"],"units":[{"id":"box","name":"Box","factor":2,"price":1,"barcodes":["1"]}]})",
       "DUPLICATE_BARCODE: 555"},
  };
  // A second pack's factor error wins over its repeated id, so each pack's own checks come before
  // the duplicate-id check. The case that fails on wholesale shows that an empty expiry passes.
  for (const auto& c : cases) EXPECT_EQ(shop.refusal(testing::upsert("t1", c.product)), c.refusal) << c.product;
  // None of the refusals sealed anything, so the log still holds only the product named other.
  EXPECT_EQ(shop.engine.size(), 1u);
  // The edges that pass: factor 2, price 0, an empty expiry, the owner's own code again.
  shop.post(testing::upsert("t2", pack(R"({"id":"pair","name":"Pair","factor":2,"price":0,"barcodes":["556"]})")));
  shop.post(testing::upsert("t3", R"({"sku":"other","name":"Other","price":0,"expiry":"","barcodes":["555"]})"));
  EXPECT_EQ(shop.engine.size(), 3u);
}

TEST(BarcodeIndex, ReSavingWithoutACodeFreesItAtOnce) {
  Shop shop;
  shop.post(upsert("a1", R"({"sku":"a","name":"A","price":1,"barcodes":["1","2"]})"));
  EXPECT_EQ(shop.refusal(upsert("b1", R"({"sku":"b","name":"B","price":1,"barcodes":["2"]})")), "DUPLICATE_BARCODE: 2");
  // Re-saving a without code 2 frees it in the same step, so b's next try is sealed.
  shop.post(upsert("a2", R"({"sku":"a","name":"A","price":1,"barcodes":["1"]})"));
  shop.post(upsert("b2", R"({"sku":"b","name":"B","price":1,"barcodes":["2"]})"));
  const State& state = shop.engine.state();
  // productByBarcode returns the same record text that product returns for the owning sku.
  EXPECT_EQ(productByBarcode(state, "2"), product(state, "b"));
  // A product may move its own code onto one of its packs.
  shop.post(upsert("a3", R"({"sku":"a","name":"A","price":1,"units":[{"id":"box","name":"Box","factor":6,"price":5,"barcodes":["1"]}]})"));
  ASSERT_TRUE(lookup(state, "1"));
  EXPECT_EQ(lookup(state, "1")->unit, R"({"barcodes":["1"],"factor":6,"id":"box","name":"Box","price":5})");
  // The index holds one entry per code: 1, now on a's box, and 2 on b; a3 gave a no codes of its
  // own.
  EXPECT_EQ(state.barcodes.size(), 2u);
}

TEST(Lookup, FindsProductsAndPacksByTheirCodes) {
  Shop shop;
  shop.post(upsert("p1", R"({"sku":"tea","name":"Tea","price":15,"barcodes":["6221"],"units":[{"id":"box","name":"Box","factor":12,"price":170,"barcodes":["7001"]}]})"));
  const State& state = shop.engine.state();
  std::string tea = *product(state, "tea");
  auto own = lookup(state, "6221");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->product, tea);
  // A product's own code matches with no unit, while a pack's code also returns that pack's
  // record.
  EXPECT_EQ(own->unit, std::nullopt);
  auto box = lookup(state, " 7001\r");  // as a scanner may send it
  ASSERT_TRUE(box);
  EXPECT_EQ(box->product, tea);
  EXPECT_EQ(box->unit, R"({"barcodes":["7001"],"factor":12,"id":"box","name":"Box","price":170})");
  // productByBarcode resolves a pack's code to the product record as well.
  EXPECT_EQ(productByBarcode(state, "7001"), tea);
  EXPECT_FALSE(lookup(state, "9999"));
  EXPECT_EQ(productByBarcode(state, "9999"), std::nullopt);
}

TEST(PriceChange, ReplacesThePriceAndKeepsEveryOtherMember) {
  Shop shop;
  shop.post(upsert("p1", R"({"sku":"tea","name":"Tea","price":100,"official":110,"shelf":"B3"})"));
  // An unknown sku is refused by name, then a negative or missing price is refused with the same
  // messages productUpsert uses.
  EXPECT_EQ(shop.refusal(testing::command("priceChange", "c0", R"("sku":"ghost","price":5)")), "UNKNOWN_PRODUCT: ghost");
  EXPECT_EQ(shop.refusal(testing::command("priceChange", "c0", R"("sku":"tea","price":-5)")),
            "NEGATIVE: price must not be negative");
  EXPECT_EQ(shop.refusal(testing::command("priceChange", "c0", R"("sku":"tea")")), "NOT_INTEGER: price must be a safe integer");
  // The change seals the whole record again with only price replaced, and official and shelf are
  // kept; official is replaced too when the command gives it.
  std::string event(shop.post(testing::command("priceChange", "c1", R"("sku":"tea","price":120)")).event);
  EXPECT_EQ(eventMember(event, "meta"), R"({"product":{"barcodes":[],"name":"Tea","official":110,"price":120,"shelf":"B3","sku":"tea"}})");
  shop.post(testing::command("priceChange", "c2", R"("sku":"tea","price":130,"official":140)"));
  EXPECT_EQ(product(shop.engine.state(), "tea"), R"({"barcodes":[],"name":"Tea","official":140,"price":130,"shelf":"B3","sku":"tea"})");
}

TEST(PriceHistory, ListsAnEntryOnlyWhenThePriceOrOfficialPriceChanges) {
  Shop shop;
  // p2 only renames and c2 repeats both prices, so five saves give three entries.
  shop.post(upsert("p1", R"({"sku":"tea","name":"Tea","price":100})", "2026-03-01"));
  shop.post(upsert("p2", R"({"sku":"tea","name":"Tea leaves","price":100})", "2026-03-02"));
  shop.post(upsert("p3", R"({"sku":"tea","name":"Tea","price":120})", "2026-03-03"));
  shop.post(testing::command("priceChange", "c1", R"("sku":"tea","price":120,"official":150)", "2026-03-04"));
  shop.post(testing::command("priceChange", "c2", R"("sku":"tea","price":120)", "2026-03-05"));
  auto history = priceHistory(shop.engine.state(), "tea");
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].date, "2026-03-01");
  // seq is the event's position in the log counting from 1, so the third post has seq 3.
  EXPECT_EQ(history[0].seq, 1);
  EXPECT_EQ(history[0].price, 100);
  EXPECT_EQ(history[1].seq, 3);
  EXPECT_EQ(history[1].price, 120);
  // An entry with no official price carries nullopt. After c1 sets 150, c2 omits official, the
  // kept 150 stands and c2 adds no entry.
  EXPECT_EQ(history[1].official, std::nullopt);
  EXPECT_EQ(history[2].date, "2026-03-04");
  EXPECT_EQ(history[2].official, 150);
  // An unknown sku gives an empty history, not an error.
  EXPECT_TRUE(priceHistory(shop.engine.state(), "ghost").empty());
}

TEST(Catalog, KeepsTheOrderInWhichEachSkuWasFirstAdded) {
  Shop shop;
  // Appending the log size keeps each opId distinct, including on the second save of a.
  for (const char* sku : {"b", "a", "c", "a"})
    shop.post(upsert(std::string("op-") + sku + std::to_string(shop.engine.size()),
                     R"({"sku":")" + std::string(sku) + R"(","name":"N","price":1})"));
  // Re-saving a does not move it; records keep the order of each sku's first save.
  auto records = catalog(shop.engine.state());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], *product(shop.engine.state(), "b"));
  EXPECT_EQ(records[1], *product(shop.engine.state(), "a"));
  EXPECT_EQ(records[2], *product(shop.engine.state(), "c"));
}

TEST(InternalBarcodes, NextFollowsTheLargestCounterOnProductsAndPacks) {
  Shop shop;
  // With no codes in use, the first internal code is counter 1 with its check digit: 200000000001,
  // then 5.
  EXPECT_EQ(nextInternalBarcode(shop.engine.state()), "2000000000015");
  // Of these codes, only 2000000000015 counts. The 14-digit code, the one starting 201 and the one
  // ending in a letter leave numbering alone.
  shop.post(upsert("x", R"({"sku":"x","name":"X","price":1,"barcodes":["2000000000015","20000000009999","2010000000990","200000000099a"]})"));
  shop.post(upsert("y", R"({"sku":"y","name":"Y","price":1,"units":[{"id":"box","name":"Box","factor":2,"price":1,"barcodes":["2000000000428"]}]})"));
  // The pack's 2000000000428 holds counter 42, the largest, so the next is counter 43:
  // 200000000043 with check digit 5.
  EXPECT_EQ(nextInternalBarcode(shop.engine.state()), "2000000000435");
  // Freed codes free their counters; a counter held twice (two codes that
  // differ only in the check digit) stays until both are gone.
  shop.post(upsert("y2", R"({"sku":"y","name":"Y","price":1,"barcodes":["2000000000022","2000000000023"]})"));
  // Re-saving y without its pack frees 42, and 22 and 23 both hold counter 2, so the next is
  // counter 3.
  EXPECT_EQ(nextInternalBarcode(shop.engine.state()), "2000000000039");
  shop.post(upsert("y3", R"({"sku":"y","name":"Y","price":1,"barcodes":["2000000000023"]})"));
  // 23 alone still holds counter 2.
  EXPECT_EQ(nextInternalBarcode(shop.engine.state()), "2000000000039");
  shop.post(upsert("y4", R"({"sku":"y","name":"Y","price":1})"));
  // Once y holds no code, only counter 1 remains, so numbering returns to counter 2.
  EXPECT_EQ(nextInternalBarcode(shop.engine.state()), "2000000000022");
  // A hand-typed code on the last counter: numbering goes on at the lowest free one.
  shop.post(upsert("z", R"({"sku":"z","name":"Z","price":1,"barcodes":["2009999999999"]})"));
  EXPECT_EQ(nextInternalBarcode(shop.engine.state()), "2000000000022");
}

TEST(EanCheckDigit, IsTheStandardOneAndNeedsExactlyTwelveDigits) {
  // Digits are weighted 1 and 3 alternately from the left, and the check digit lifts the sum to a
  // multiple of 10. For 200000000043 the sum is 2 + 4 + 3·3 = 15, which gives 5.
  EXPECT_EQ(eanCheckDigit("400638133393"), 1);
  EXPECT_EQ(eanCheckDigit("000000000000"), 0);
  EXPECT_EQ(eanCheckDigit("200000000043"), 5);
  // Eleven or thirteen digits, a letter, empty text and digits of another script are all refused.
  // The message adds ': ' and the text only when the text is not empty.
  for (const char* bad : {"40063813339", "4006381333931", "40063813339a", "", "٤٠٠٦٣٨١٣٣٣٩٣"})
    EXPECT_EQ(errorOf([&] { eanCheckDigit(bad); }), "BAD_BARCODE" + std::string(*bad ? ": " : "") + bad);
}

TEST(ProductOperations, KnownProductsAndPackQuantities) {
  Shop shop;
  // errorOf gives ok when the call throws nothing, and while the catalogue is empty any sku passes
  // this check.
  EXPECT_EQ(errorOf([&] { requireKnownProduct(shop.engine.state(), "anything"); }), "ok");
  shop.post(upsert("p1", R"({"sku":"tea","name":"Tea","price":15,"units":[{"id":"box","name":"Box","factor":12,"price":170}]})"));
  const State& state = shop.engine.state();
  EXPECT_EQ(errorOf([&] { requireKnownProduct(state, "ghost"); }), "UNKNOWN_PRODUCT: ghost");
  EXPECT_EQ(errorOf([&] { requireKnownProduct(state, "tea"); }), "ok");

  // Two thousand boxes of factor 12 make 24000 base units, while uQty and unit keep the quantity
  // as entered.
  BaseQty boxes = toBaseQty(state, "tea", *JsonValue(R"({"qty":2000,"unit":"box"})"));
  EXPECT_EQ(boxes.qty, 24000);
  EXPECT_EQ(boxes.unit, "box");
  EXPECT_EQ(boxes.uQty, 2000);
  // An empty unit text means loose base units: qty is unchanged and unit is absent.
  BaseQty loose = toBaseQty(state, "tea", *JsonValue(R"({"qty":1500,"unit":""})"));
  EXPECT_EQ(loose.qty, 1500);
  EXPECT_EQ(loose.unit, std::nullopt);
  struct Case { const char* sku; const char* line; const char* refusal; };
  // A unit not found on the product is refused as UNKNOWN_UNIT sku/unit, whether it is a number or
  // belongs to an unknown sku. A qty given as text, or whose base total passes the safe range
  // (9007199254740991 × 12), is refused as NOT_INTEGER.
  for (const auto& c : std::initializer_list<Case>{
           {"tea", R"({"qty":1,"unit":"crate"})", "UNKNOWN_UNIT: tea/crate"},
           {"tea", R"({"qty":1,"unit":12})", "UNKNOWN_UNIT: tea/12"},
           {"ghost", R"({"qty":1,"unit":"box"})", "UNKNOWN_UNIT: ghost/box"},
           {"tea", R"({"qty":"2"})", "NOT_INTEGER: qty must be a safe integer"},
           {"tea", R"({"qty":9007199254740991,"unit":"box"})", "NOT_INTEGER: qty must be a safe integer"},
       })
    EXPECT_EQ(errorOf([&] { toBaseQty(state, c.sku, *JsonValue(c.line)); }), c.refusal) << c.line;
}

// Two products, the second sealed last, so its event can be forged alone.
Shop twoProducts() {
  Shop shop;
  shop.post(upsert("a", R"({"sku":"a","name":"A","price":1,"barcodes":["1"]})"));
  // b has a pack, so the pack forgeries have something to change.
  shop.post(upsert("b", R"({"sku":"b","name":"B","price":2,"barcodes":["2"],"units":[{"id":"box","name":"Box","factor":6,"price":10}]})"));
  return shop;
}

TEST(ProductFromAnotherDevice, MalformedRecordsAreRefusedAsABrokenChain) {
  Shop shop = twoProducts();
  // Each forgery breaks one rule a stored record must meet. Some, such as missing barcodes or an
  // empty pack list, are shapes productUpsert would repair rather than refuse, yet a sealed record
  // must already be in stored form.
  const std::pair<const char*, testing::Forgery> cases[] = {
      {"not an object", [](Json& e, JsonAlloc&) { e["meta"]["product"].SetArray(); }},
      {"untrimmed name", [](Json& e, JsonAlloc& a) { e["meta"]["product"]["name"].SetString(" B", a); }},
      {"price a text", [](Json& e, JsonAlloc& a) { e["meta"]["product"]["price"].SetString("2", a); }},
      {"sku *open*", [](Json& e, JsonAlloc& a) { e["meta"]["product"]["sku"].SetString("*open*", a); }},
      {"sku with a bar", [](Json& e, JsonAlloc& a) { e["meta"]["product"]["sku"].SetString("b|shop", a); }},
      {"another product's code", [](Json& e, JsonAlloc& a) { e["meta"]["product"]["barcodes"][0].SetString("1", a); }},
      {"code twice", [](Json& e, JsonAlloc& a) { e["meta"]["product"]["barcodes"].PushBack(Json("2", a), a); }},
      {"barcodes missing", [](Json& e, JsonAlloc&) { e["meta"]["product"].RemoveMember("barcodes"); }},
      {"empty pack list", [](Json& e, JsonAlloc&) { e["meta"]["product"]["units"].Clear(); }},
      {"pack factor 1", [](Json& e, JsonAlloc&) { e["meta"]["product"]["units"][0]["factor"].SetInt64(1); }},
      {"pack id twice", [](Json& e, JsonAlloc& a) {
         Json copy(e["meta"]["product"]["units"][0], a);
         e["meta"]["product"]["units"].PushBack(copy, a);
       }},
  };
  for (const auto& [name, change] : cases) {
    // Index 1 is reported as event 2, so the error counts events from 1.
    EXPECT_EQ(testing::replayWithForged(shop, 1, change), "CHAIN_BROKEN: event 2: bad meta.product") << name;
  }
}

// The forbidden-item list may grow: a name sealed before must still replay.
TEST(ProductFromAnotherDevice, ANameANewerFilterForbidsStillReplays) {
  Shop shop = twoProducts();
  // Only the name changes, to one the forbidden-item check refuses for new upserts, and the event
  // is resealed so nothing else differs.
  JsonValue log(logWith(shop, 1, resealed(shop.engine.eventText(1), [](Json& e, JsonAlloc& a) {
                          e["meta"]["product"]["name"].SetString("Beer", a);
                        })));
  LedgerEngine replayed = LedgerEngine::fromEvents(*log);
  // Replay accepts the record as stored rather than running the forbidden-name check again.
  EXPECT_EQ(*textMember(*JsonValue(*product(replayed.state(), "b")), "name"), "Beer");
}

}  // namespace
}  // namespace qv
