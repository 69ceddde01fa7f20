// A generated shop's months through the engine, end to end: sales with
// offers, coupons, gift cards and credit, returns and exchanges, weekly
// purchases and requests through approval and an order, purchase returns,
// supplier payments, payroll, advances and assets; the drawer's daily
// shifts, expenses, deposits matched to the bank, customers paying off
// credit; customer records, leads, quotes, notes, deliveries and the café
// corner's tickets settled by sales. The books stay sound,
// and the log replays to the live state, whole (start-up) and state only
// (the self-check). Sales are kept as views of their sealed events, so
// the tests also read sales back after the engine moved or rewound.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bench/shop_log.h"
#include "engine/sales/sales.h"
#include "engine/tests/sales_fixture.h"

namespace qv {
namespace {

using namespace testing;

std::string typeOf(std::string_view event) {
  constexpr std::string_view key = "\"type\":\"";
  size_t at = event.rfind(key) + key.size();
  return std::string(event.substr(at, event.find('"', at) - at));
}

TEST(ShopLife, MonthsOfAShopStaySoundAndReplayToTheLiveState) {
  for (uint64_t seed : {3, 11}) {
    LedgerEngine live;
    std::vector<std::string> events;
    std::map<std::string, int> made;
    bench::Refusals refused = bench::sealShopLog(seed, 15000, live, [&](std::string_view event) {
      events.emplace_back(event);
      ++made[typeOf(event)];
    });
    EXPECT_LT(refused.size(), 3u) << bench::refusalsText(refused);
    EXPECT_GT(made["sale"], 7500) << seed;
    for (const char* type :
         {"saleReturn",   "purchase",      "purchaseReturn", "supplierPayment", "approve",         "purchaseOrder",
          "payrollRun",   "payrollPay",    "staffAdvance",   "giftCardIssue",   "couponUpsert",    "offerUpsert",
          "opening",      "openShift",     "closeShift",     "expense",         "moneyTransfer",   "customerReceipt",
          "ownerDraw",    "reverse",       "reconcile",      "recurringSet",    "customerUpsert",  "leadUpsert",
          "quote",        "note",          "deviceJoin",     "ticketOpen",      "ticketStatus",    "ticketMove",
          "ticketSplit",  "ticketMerge",   "deliveryOrder",  "deliveryStatus"})
      EXPECT_GT(made[type], 0) << seed << " " << type;

    EXPECT_EQ(live.audit(), std::vector<std::string>{}) << seed;
    std::string all = "[";
    for (const auto& event : events) all.append(all.size() > 1 ? "," : "").append(event);
    LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(all + "]"));
    EXPECT_EQ(replayed.snapshot(), live.snapshot()) << seed;
  }
}

// The long run above leaves these to chance: a sale returned after its
// engine was moved, and after a failed batch rewound the log under it.
TEST(ShopLife, ASaleIsReadBackAfterTheEngineMovesOrRewinds) {
  Shop shop = cornerShop();
  shop.post(sale("s1", line("pen", 3000, 1500) + "," + line("tea", 1000, 16000, R"("unit":"box")"), cash(20500)));
  LedgerEngine moved = std::move(shop.engine);
  auto batch = JsonValue("[" + saleReturn("r1", "s1", returned(0, 1000), refund(1500)) + "," +
                         saleReturn("r2", "s1", returned(0, 9000), refund(1)) + "]");
  EXPECT_THROW(moved.postAll(*batch), EngineError);
  EXPECT_EQ(returnQuote(moved.state(), "s1", *JsonValue("[" + returned(0, 1000) + "]")).total, 1500);
  moved.post(*JsonValue(saleReturn("r1", "s1", returned(0, 1000), refund(1500))));
  auto left = *saleLines(moved.state(), "s1");
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].left, 2000);
  EXPECT_EQ(left[1].unit, "box");
  EXPECT_EQ(left[1].left, 12000);
  EXPECT_EQ(moved.audit(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv
