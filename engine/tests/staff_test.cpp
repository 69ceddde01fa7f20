/*
 * Tests staff records, payroll with advances, and fixed assets through the Shop fixture. Helpers
 * build commands as JSON strings; shop.post applies one, and shop.refusal gives the refusal text a
 * command meets. Each test starts from staffShop, which books capital and member A. The tests then
 * check balances, event lines and meta, and refusal codes. Finally they check that the log replays
 * to the same snapshot and that altered facts in sealed events are reported as a broken chain.
 */
#include "engine/staff/staff.h"

#include <gtest/gtest.h>

#include "engine/books/books.h"
#include "engine/tests/catalogue_fixture.h"

namespace qv {
namespace {

using testing::command;
using testing::eventMember;
using testing::JsonValue;
using testing::Shop;

// Two distinct 64-character lowercase codes. The refusal cases show that an upper-case code or a
// 63-character code is refused as BAD_STAFF.
const std::string kCodeA(64, 'a');
const std::string kCodeB(64, 'b');

// The name carries blanks at both ends, and the staff list shows it stored trimmed as "Mona". The
// role defaults to cashier.
std::string member(std::string_view id, std::string_view code, std::string_view role = "cashier") {
  return R"({"id":")" + std::string(id) + R"(","name":" Mona ","role":")" + std::string(role) + R"(","codeHash":")" +
         std::string(code) + "\"}";
}

// The record text is spliced in as the staff member, so callers can pass hand-written records with
// bad fields.
std::string upsertStaff(std::string_view opId, std::string_view record) {
  return command("staffUpsert", opId, "\"staff\":" + std::string(record));
}

// Advances are always paid from CASH:main here; the refusal cases build the command by hand to try
// a non-money source.
std::string advance(std::string_view opId, std::string_view staffId, int64_t amount) {
  return command("staffAdvance", opId,
                 R"("staffId":")" + std::string(staffId) + R"(","amount":)" + std::to_string(amount) +
                     R"(,"from":"CASH:main")");
}

// The items text is spliced raw into the array. Several items are joined by the caller with
// commas, and an empty string gives an empty array, which is refused as NO_LINES.
std::string payroll(std::string_view opId, std::string_view month, std::string_view items) {
  return command("payrollRun", opId, R"("month":")" + std::string(month) + R"(","items":[)" + std::string(items) + "]");
}

// Every item carries the name "Mona", which is the name quoted in ADVANCE_TOO_BIG and
// PAY_BELOW_ZERO refusals.
std::string item(std::string_view staffId, int64_t gross, int64_t deductions, int64_t adv) {
  return R"({"staffId":")" + std::string(staffId) + R"(","name":"Mona","gross":)" + std::to_string(gross) +
         R"(,"deductions":)" + std::to_string(deductions) + R"(,"advance":)" + std::to_string(adv) + "}";
}

// The salvage member is written only when salvage is nonzero, so 0 leaves it out. The default
// extra text names supplier S1, which carries any unpaid cost. Passing payments instead drops the
// supplier, so an underpayment is then refused as UNPAID_NO_SUPPLIER.
std::string buyAsset(std::string_view opId, std::string_view id, int64_t cost, int64_t life, int64_t salvage = 0,
                     std::string_view more = R"("supplierId":"S1")") {
  return command("assetBuy", opId,
                 R"("asset":{"id":")" + std::string(id) + R"(","name":"Fridge","cost":)" + std::to_string(cost) +
                     R"(,"lifeMonths":)" + std::to_string(life) +
                     (salvage ? R"(,"salvage":)" + std::to_string(salvage) : "") + "}," + std::string(more));
}

std::string depreciate(std::string_view opId, std::string_view month) {
  return command("depreciate", opId, R"("month":")" + std::string(month) + "\"");
}

// Any extra text is appended straight after the price, so it must begin with a comma, as in the
// "to" cases.
std::string dispose(std::string_view opId, std::string_view id, int64_t price, std::string_view more = "") {
  return command("assetDispose", opId,
                 R"("assetId":")" + std::string(id) + R"(","price":)" + std::to_string(price) + std::string(more));
}

// Books capital of 100000 on 2026-03-01 and adds member A with kCodeA. Every test builds on this.
Shop staffShop() {
  Shop shop;
  shop.post(testing::capital("k1", "2026-03-01", 100000));
  shop.post(upsertStaff("s1", member("A", kCodeA)));
  return shop;
}

TEST(Staff, UpsertKeepsTheTrimmedRecordAndRefusesBadForms) {
  Shop shop = staffShop();
  // The stored record adds active:true and holds the trimmed name.
  EXPECT_EQ(staffList(shop.engine.state()),
            std::vector<std::string>{R"({"active":true,"codeHash":")" + kCodeA + R"(","id":"A","name":"Mona","role":"cashier"})"});
  // In order, the cases are: no staff object, empty id, blank name, role owner, upper-case code,
  // 63-character code, another active member's code, and disabling an unknown id.
  const std::pair<std::string, const char*> cases[] = {
      {command("staffUpsert", "x", R"("id":"B")"), "BAD_STAFF"},
      {upsertStaff("x", member("", kCodeB)), "BAD_STAFF"},
      {upsertStaff("x", R"({"id":"B","name":"  ","role":"cashier","codeHash":")" + kCodeB + "\"}"), "BAD_STAFF"},
      {upsertStaff("x", R"({"id":"B","name":"Ali","role":"owner","codeHash":")" + kCodeB + "\"}"), "BAD_STAFF"},
      {upsertStaff("x", member("B", std::string(64, 'A'))), "BAD_STAFF"},
      {upsertStaff("x", member("B", std::string(63, 'b'))), "BAD_STAFF"},
      {upsertStaff("x", member("B", kCodeA)), "CODE_IN_USE"},
      {command("staffDisable", "x", R"("id":"Z")"), "STAFF_NOT_FOUND: Z"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
  shop.post(upsertStaff("s2", member("A", kCodeA, "stock")));  // a member keeps its own code
}

TEST(Staff, ADisabledMembersCodeCanBeGivenToANewMember) {
  Shop shop = staffShop();
  // Disabling frees the code: staffByCodeHash no longer finds a disabled member, yet the list
  // still holds both members afterwards.
  shop.post(command("staffDisable", "d1", R"("id":"A")"));
  EXPECT_EQ(staffByCodeHash(shop.engine.state(), kCodeA), std::nullopt);
  shop.post(upsertStaff("s2", member("B", kCodeA)));
  EXPECT_NE(staffByCodeHash(shop.engine.state(), kCodeA)->find(R"("id":"B")"), std::string::npos);
  EXPECT_EQ(staffList(shop.engine.state()).size(), 2u);
  // Bringing A back would give two active members one code.
  EXPECT_EQ(shop.refusal(upsertStaff("s3", member("A", kCodeA))), "CODE_IN_USE");
}

TEST(Payroll, TakesAdvancesBackWithinWhatIsOwed) {
  Shop shop = staffShop();
  // The advance is booked to ADVANCES under party A, giving A an 800 balance there.
  shop.post(advance("a1", "A", 800));
  EXPECT_EQ(partyBalance(shop.engine.state(), "ADVANCES", "A"), 800);
  // Taking back 1000 exceeds the 800 outstanding, so the item is refused even though the pay would
  // still be positive.
  EXPECT_EQ(shop.refusal(payroll("p1", "2026-03", item("A", 5000, 500, 1000))), "ADVANCE_TOO_BIG: Mona");
  // Two items of one member may not take the same advance back twice.
  EXPECT_EQ(shop.refusal(payroll("p1", "2026-03", item("A", 5000, 0, 500) + "," + item("A", 1000, 0, 500))),
            "ADVANCE_TOO_BIG: Mona");
  // Net pay is 5000 gross less 500 deductions less 800 advance, giving 3700 owed. The debit of
  // 5000 equals the credits 800 + 500 + 3700.
  auto event = shop.post(payroll("p1", "2026-03", item("A", 5000, 500, 800))).event;
  EXPECT_EQ(eventMember(event, "lines"),
            R"([{"account":"ADVANCES","credit":800,"debit":0,"party":"A"},{"account":"EXP:wages","credit":0,"debit":5000},)"
            R"({"account":"DEDUCTIONS_PAYABLE","credit":500,"debit":0},{"account":"PAYROLL_PAYABLE","credit":3700,"debit":0}])");
  EXPECT_TRUE(payrollDone(shop.engine.state(), "2026-03"));
  EXPECT_FALSE(payrollDone(shop.engine.state(), "2026-04"));

  auto pay = [](std::string_view opId, int64_t amount) {
    return command("payrollPay", opId, R"("from":"CASH:main","month":"2026-03","amount":)" + std::to_string(amount));
  };
  // Only 3700 is owed for March, so 3701 is refused; paying exactly 3700 clears PAYROLL_PAYABLE to
  // zero.
  EXPECT_EQ(shop.refusal(pay("y", 3701)), "OVERPAID");
  shop.post(pay("y", 3700));
  EXPECT_EQ(balance(shop.engine.state(), "PAYROLL_PAYABLE"), 0);
}

TEST(Payroll, RefusalsNameTheFault) {
  Shop shop = staffShop();
  shop.post(payroll("p1", "2026-03", item("A", 100, 0, 0)));
  // The cases are a one-digit month, a month already run, no items, zero gross, and negative
  // deductions. Next is 60 + 41 = 101 taken from 100 gross. Then come a blank staff id, a zero
  // advance, and ADVANCES as the paying account. Last is a payroll payment of 0 that omits the
  // month, yet is refused for its amount.
  const std::pair<std::string, const char*> cases[] = {
      {payroll("x", "2026-3", item("A", 100, 0, 0)), "BAD_MONTH"},
      {payroll("x", "2026-03", item("A", 100, 0, 0)), "PAYROLL_DONE: 2026-03"},
      {payroll("x", "2026-04", ""), "NO_LINES"},
      {payroll("x", "2026-04", item("A", 0, 0, 0)), "NOT_POSITIVE: gross must be positive"},
      {payroll("x", "2026-04", item("A", 100, -1, 0)), "NEGATIVE: deductions must not be negative"},
      {payroll("x", "2026-04", item("A", 100, 60, 41)), "PAY_BELOW_ZERO: Mona"},
      {advance("x", " ", 10), "BAD_STAFF"},
      {advance("x", "A", 0), "NOT_POSITIVE: amount must be positive"},
      {command("staffAdvance", "x", R"("staffId":"A","amount":1,"from":"ADVANCES")"), "NOT_MONEY_ACCOUNT: ADVANCES"},
      {command("payrollPay", "x", R"("from":"CASH:main","amount":0)"), "NOT_POSITIVE: amount must be positive"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

// Posts one depreciate command per month from 2026-01 onward and collects the amount booked for
// the asset with the given id. The month text "2026-0" + m is only a valid month for m up to 9.
// The op ids join the asset id and month, so repeated calls in one test stay distinct.
std::vector<int64_t> bookedPerMonth(Shop& shop, std::string_view id, int months) {
  std::vector<int64_t> amounts;
  for (int m = 1; m <= months; ++m) {
    std::string month = "2026-0" + std::to_string(m);
    auto event = shop.post(depreciate("dep-" + std::string(id) + month, month)).event;
    JsonValue meta(eventMember(event, "meta"));
    for (const auto& i : (*meta)["depreciation"]["items"].GetArray())
      if (jsonText(i["id"]) == id) amounts.push_back(i["amount"].GetInt64());
  }
  return amounts;
}

TEST(Assets, StraightLineDepreciationEndsExactlyAtCostLessSalvage) {
  struct Case {
    int64_t cost, salvage, life;
    std::vector<int64_t> booked;
  };
  // The expected amounts fit booking, each month, the floor of depreciable × months so far ÷ life,
  // less what is already booked. For 1000 over 3 months that gives 333, then 666 − 333 = 333, then
  // 1000 − 666 = 334. For 2 it gives 0, 1 and 1.
  const Case cases[] = {{10000, 1000, 3, {3000, 3000, 3000}}, {1000, 0, 3, {333, 333, 334}}, {2, 0, 3, {0, 1, 1}}};
  for (const auto& c : cases) {
    Shop shop = staffShop();
    shop.post(buyAsset("b1", "F", c.cost, c.life, c.salvage));
    EXPECT_EQ(bookedPerMonth(shop, "F", 3), c.booked) << c.cost;
    // Once the whole life is booked, a fourth month finds nothing left.
    EXPECT_EQ(shop.refusal(depreciate("again", "2026-04")), "NOTHING_TO_DEPRECIATE");
    // Accumulated depreciation is a credit balance, so it reads as the negative of cost less
    // salvage.
    EXPECT_EQ(balance(shop.engine.state(), "ACC_DEPRECIATION"), -(c.cost - c.salvage));
    EXPECT_TRUE(shop.engine.audit().empty());
  }
}

TEST(Assets, AMonthIsBookedOncePerAsset) {
  Shop shop = staffShop();
  shop.post(buyAsset("b1", "F", 1200, 12));
  shop.post(depreciate("d1", "2026-05"));
  EXPECT_EQ(shop.refusal(depreciate("d2", "2026-05")), "NOTHING_TO_DEPRECIATE");
  shop.post(buyAsset("b2", "G", 600, 6));
  // F (1200 over 12 months) already booked May at 100, so only G books May, at 600 / 6 = 100.
  auto event = shop.post(depreciate("d3", "2026-05")).event;  // only the new asset takes May
  EXPECT_EQ(eventMember(event, "meta"), R"({"depreciation":{"items":[{"amount":100,"id":"G"}],"month":"2026-05"}})");
  EXPECT_EQ(shop.refusal(depreciate("d4", "2026-5")), "BAD_MONTH");
  // Book value 1100 is the 1200 cost less the 100 booked, and the months list records May.
  EXPECT_EQ(assetList(shop.engine.state())[0],
            R"({"bookValue":1100,"booked":100,"cost":1200,"disposed":false,"id":"F","lifeMonths":12,"months":["2026-05"],"name":"Fridge"})");
}

TEST(Assets, DisposalBooksAGainOrALoss) {
  struct Case {
    int64_t price;
    std::string more, lines;
  };
  // With 10000 bought over 5 months and 3 months booked, accumulated depreciation is 6000 and book
  // value 4000. A price of 3000 gives a 1000 loss, which is a debit to ASSET_GAIN. A price of 4500
  // gives a 500 gain. A price of 0 writes no money line and a 4000 loss.
  const Case cases[] = {
      {3000, R"(,"to":"CASH:main")",
       R"([{"account":"CASH:main","credit":0,"debit":3000},{"account":"ACC_DEPRECIATION","credit":0,"debit":6000,"party":"F"},)"
       R"({"account":"FIXED_ASSETS","credit":10000,"debit":0,"party":"F"},{"account":"ASSET_GAIN","credit":0,"debit":1000}])"},
      {4500, R"(,"to":"BANK")",
       R"([{"account":"BANK","credit":0,"debit":4500},{"account":"ACC_DEPRECIATION","credit":0,"debit":6000,"party":"F"},)"
       R"({"account":"FIXED_ASSETS","credit":10000,"debit":0,"party":"F"},{"account":"ASSET_GAIN","credit":500,"debit":0}])"},
      {0, "",
       R"([{"account":"ACC_DEPRECIATION","credit":0,"debit":6000,"party":"F"},)"
       R"({"account":"FIXED_ASSETS","credit":10000,"debit":0,"party":"F"},{"account":"ASSET_GAIN","credit":0,"debit":4000}])"},
  };
  for (const auto& c : cases) {
    Shop shop = staffShop();
    shop.post(buyAsset("b1", "F", 10000, 5, 0, R"("payments":[{"account":"CASH:main","amount":10000}])"));
    bookedPerMonth(shop, "F", 3);
    auto event = shop.post(dispose("x1", "F", c.price, c.more)).event;
    EXPECT_EQ(eventMember(event, "lines"), c.lines);
    // A disposed asset is then treated as not found, and it takes no further depreciation.
    EXPECT_EQ(shop.refusal(dispose("x2", "F", 0)), "ASSET_NOT_FOUND: F");
    EXPECT_EQ(shop.refusal(depreciate("d9", "2026-09")), "NOTHING_TO_DEPRECIATE");
  }
}

TEST(Assets, Refusals) {
  Shop shop = staffShop();
  shop.post(buyAsset("b1", "F", 1000, 3));
  // The cases are: no asset, empty id, blank name, zero life, and fractional life. Then an
  // existing id, zero cost, and negative salvage. Then salvage equal to cost, payments of 1001 or
  // 999 against a cost of 1000 with no supplier, and an unknown asset. Last are a negative price,
  // and a price with no "to" account.
  const std::pair<std::string, const char*> cases[] = {
      {command("assetBuy", "x", R"("supplierId":"S1")"), "BAD_ASSET"},
      {buyAsset("x", "", 1000, 3), "BAD_ASSET"},
      {command("assetBuy", "x", R"("asset":{"id":"G","name":" ","cost":1,"lifeMonths":1},"supplierId":"S1")"), "BAD_ASSET"},
      {buyAsset("x", "G", 1000, 0), "BAD_ASSET"},
      {command("assetBuy", "x", R"("asset":{"id":"G","name":"Van","cost":1,"lifeMonths":1.5},"supplierId":"S1")"), "BAD_ASSET"},
      {buyAsset("x", "F", 1000, 3), "ASSET_EXISTS: F"},
      {buyAsset("x", "G", 0, 3), "NOT_POSITIVE: cost must be positive"},
      {command("assetBuy", "x", R"("asset":{"id":"G","name":"Van","cost":9,"lifeMonths":1,"salvage":-1},"supplierId":"S1")"),
       "NEGATIVE: salvage must not be negative"},
      {buyAsset("x", "G", 1000, 3, 1000), "BAD_ASSET"},
      {buyAsset("x", "G", 1000, 3, 0, R"("payments":[{"account":"CASH:main","amount":1001}])"), "OVERPAID"},
      {buyAsset("x", "G", 1000, 3, 0, R"("payments":[{"account":"CASH:main","amount":999}])"), "UNPAID_NO_SUPPLIER"},
      {dispose("x", "Z", 0), "ASSET_NOT_FOUND: Z"},
      {dispose("x", "F", -1), "NEGATIVE: price must not be negative"},
      {dispose("x", "F", 10), "NOT_MONEY_ACCOUNT"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

// Builds one of each staff, payroll and asset event in a fixed order. The altered-fact test
// addresses them by position: 2 is B's upsert, 5 the payroll run, 7 F's purchase, 8 the
// depreciation and 10 G's disposal. A payroll payment here omits the month and pays 3000 of the
// 3700 owed.
Shop everyStaffType() {
  Shop shop = staffShop();
  shop.post(upsertStaff("s2", member("B", kCodeB, "manager")));
  shop.post(command("staffDisable", "d1", R"("id":"B")"));
  shop.post(advance("a1", "A", 800));
  shop.post(payroll("p1", "2026-03", item("A", 5000, 500, 800)));
  shop.post(command("payrollPay", "y1", R"("from":"CASH:main","amount":3000)"));
  shop.post(buyAsset("b1", "F", 1000, 3, 100));
  shop.post(depreciate("dp1", "2026-03"));
  shop.post(buyAsset("b2", "G", 500, 2));
  shop.post(dispose("x1", "G", 100, R"(,"to":"CASH:main")"));
  return shop;
}

TEST(StaffReplay, GivesTheSameStateAndAnEmptyAudit) {
  Shop shop = everyStaffType();
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(shop.eventsJson()));
  EXPECT_EQ(replayed.snapshot(), shop.engine.snapshot());
  // The month already paid through payroll is kept in the snapshot, so replay must rebuild it.
  EXPECT_NE(shop.engine.snapshot().find(R"("payrollMonths":["2026-03"])"), std::string::npos);
  EXPECT_TRUE(shop.engine.audit().empty());
  EXPECT_TRUE(replayed.audit().empty());
}

TEST(StaffReplay, ForgedFactsAreRefusedAsABrokenChain) {
  Shop shop = everyStaffType();
  // Net pay of the run is 5000 − 500 = 4500, so an advance of 4501 cannot hold. F depreciates
  // (1000 − 100) / 3 = 300 a month, so 301 is wrong. G cost 500 and was sold for 100 before any
  // depreciation, so its loss is 400 and a gain of −501 or a cost of 501 do not match.
  testing::expectForgedFactsRefused(shop, {
      {2, [](Json& e, JsonAlloc& a) { e["meta"]["staff"]["codeHash"].SetString(kCodeA.c_str(), a); }, "bad meta.staff"},
      {2, [](Json& e, JsonAlloc& a) { e["meta"]["staff"]["role"].SetString("owner", a); }, "bad meta.staff"},
      {2, [](Json& e, JsonAlloc& a) { e["meta"]["staff"]["name"].SetString("Ali ", a); }, "bad meta.staff"},
      {2, [](Json& e, JsonAlloc&) { e["meta"]["staff"].RemoveMember("active"); }, "bad meta.staff"},
      {5, [](Json& e, JsonAlloc& a) { e["meta"]["payroll"]["month"].SetString("2026-3", a); }, "bad meta.payroll"},
      {5, [](Json& e, JsonAlloc&) { e["meta"]["payroll"]["items"][0]["advance"].SetInt64(4501); }, "bad meta.payroll"},
      {5, [](Json& e, JsonAlloc&) { e["meta"]["payroll"]["items"][0]["gross"].SetInt64(0); }, "bad meta.payroll"},
      {7, [](Json& e, JsonAlloc&) { e["meta"]["asset"]["salvage"].SetInt64(1000); }, "bad meta.asset"},
      {7, [](Json& e, JsonAlloc& a) { e["meta"]["asset"]["action"].SetString("sell", a); }, "bad meta.asset"},
      {8, [](Json& e, JsonAlloc&) { e["meta"]["depreciation"]["items"][0]["amount"].SetInt64(301); }, "bad meta.depreciation"},
      {8, [](Json& e, JsonAlloc& a) { e["meta"]["depreciation"]["items"][0]["id"].SetString("Z", a); }, "bad meta.depreciation"},
      {10, [](Json& e, JsonAlloc&) { e["meta"]["asset"]["gain"].SetInt64(-501); }, "bad meta.asset"},
      {10, [](Json& e, JsonAlloc&) { e["meta"]["asset"]["cost"].SetInt64(501); }, "bad meta.asset"},
  });
}

}  // namespace
}  // namespace qv
