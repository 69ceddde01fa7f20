// Replay of the money area: the same state and an empty self-check, the
// self-check following a growing log, and facts forged by another device.
#include <gtest/gtest.h>

#include "engine/tests/money_fixture.h"

namespace qv {
namespace {

using namespace testing;

struct MoneyLog {
  Shop shop;
  size_t open = 0, close = 0, secondUndo = 0, match = 0, plan = 0, centre = 0, relock = 0;
};

// Every type of the area, with the position of the events the forgeries
// change.
MoneyLog everyMoneyType() {
  MoneyLog log{moneyShop()};
  Shop& shop = log.shop;
  auto at = [&shop](size_t& position, const std::string& command) {
    position = shop.engine.size();
    shop.post(command);
  };
  shop.post(command("opening", "o1",
                    R"("money":[{"account":"CASH:till","amount":500}],"customers":[{"id":"C2","amount":800}],)"
                    R"("stock":[{"sku":"tea","loc":"store","qty":1000,"unitCost":900}],)"
                    R"("suppliers":[{"id":"S1","amount":4000}])"));
  shop.post(expense("e1", 700));
  shop.post(moneyTransfer("t1", "CASH:main", "BANK", 2000));
  shop.post(receipt("r1", "C", 1000, "BANK"));
  shop.post(ownerDraw("d1", 300));
  at(log.open, openShift("s-open", "S1", 400, "CASH:till"));
  at(log.close, closeShift("s-close", "S1", 450));
  shop.post(reverse("u1", "e1"));
  at(log.secondUndo, reverse("u2", "d1"));
  at(log.match, reconcile("m1", match("t1", 2000) + "," + match("r1", 1000)));
  at(log.plan, recurringSet("p1", R"({"id":"rent","name":"Rent","kind":"expense","every":"month","day":1,)"
                                  R"("amount":5000,"category":"rent"})"));
  at(log.centre, command("expense", "e2", R"("category":"power","amount":100,"from":"BANK","cc":"front")"));
  shop.post(lockThrough("l1", "2026-03-02", "2026-02-28"));
  at(log.relock, lockThrough("l2", "2026-03-03", "2026-03-01"));
  return log;
}

TEST(MoneyReplay, GivesTheSameStateAndAnEmptyAudit) {
  MoneyLog log = everyMoneyType();
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(log.shop.eventsJson()));
  std::string snapshot = log.shop.engine.snapshot();
  EXPECT_EQ(replayed.snapshot(), snapshot);
  for (const char* part : {R"("shifts":{"S1":{"drawer":"CASH:till","open":false}})",
                           R"("reversed":{"d1":"u2","e1":"u1"})", R"("reconciled":{"r1":"March","t1":"March"})",
                           R"("drawers":{"CASH:till":"closed"})", R"("lockedThrough":"2026-03-01")"})
    EXPECT_NE(snapshot.find(part), std::string::npos) << part;
  EXPECT_TRUE(log.shop.engine.audit().empty());
  EXPECT_TRUE(replayed.audit().empty());
}

// The self-check runs on what was sealed since it last ran, and still sees
// what the new events did to the ledgers.
TEST(MoneyReplay, TheSelfCheckFollowsTheLogAsItGrows) {
  MoneyLog log = everyMoneyType();
  Shop& shop = log.shop;
  EXPECT_TRUE(shop.engine.audit().empty());
  shop.post(sale("later", line("tea", 2000, 1500), R"("customerId":"C3")", "2026-03-05"));
  shop.post(expense("e3", 50, "CASH:main", "other", "2026-03-05"));
  EXPECT_TRUE(shop.engine.audit().empty());
  shop.engine.rewind(shop.engine.size() - 1);
  EXPECT_TRUE(shop.engine.audit().empty());

  // A device that seals an unbalanced expense and overdraws the wallet: the
  // events after the last check are enough to see it.
  LedgerEngine other = LedgerEngine::fromEvents(*JsonValue(shop.eventsJson()));
  EXPECT_TRUE(other.audit().empty());
  Shop forger;
  forger.engine = LedgerEngine::fromEvents(*JsonValue(shop.eventsJson()));
  std::string forged =
      resealed(forger.post(expense("bad", 100, "CASH:main", "other", "2026-03-05")).event, [](Json& e, JsonAlloc& a) {
        e["lines"][1]["account"].SetString("WALLET", a);
        e["lines"][1]["credit"].SetInt64(90);
      });
  other.appendSealed(*JsonValue("[" + forged + "]"));
  EXPECT_EQ(other.audit(), (std::vector<std::string>{"trial balance off by 10", "negative money WALLET"}));

  // Checked once, as a verified log is, the same log shows the same.
  std::string events = shop.eventsJson();
  events.insert(events.size() - 1, "," + forged);
  EXPECT_EQ(LedgerEngine::fromEvents(*JsonValue(events)).auditOnce(),
            (std::vector<std::string>{"trial balance off by 10", "negative money WALLET"}));
}

// A live state that drifted from its log (as a bug that changed the state
// outside applying an event would leave it) is found by the next check that
// sees an event touching the drifted entry, or a collection of another size.
TEST(MoneyReplay, TheSelfCheckFindsALiveStateThatDriftedFromItsLog) {
  MoneyLog log = everyMoneyType();
  Shop& shop = log.shop;
  EXPECT_TRUE(shop.engine.audit().empty());
  State& live = const_cast<State&>(shop.engine.state());
  live.balances["BANK"] += 5;
  shop.post(moneyTransfer("t9", "BANK", "WALLET", 100));
  EXPECT_EQ(shop.engine.audit(),
            (std::vector<std::string>{"trial balance off by 5", "replay differs from live state"}));

  MoneyLog other = everyMoneyType();
  EXPECT_TRUE(other.shop.engine.audit().empty());
  const_cast<State&>(other.shop.engine.state()).reversed.emplace("k-nothing", "u-nothing");
  other.shop.post(expense("e9", 10));
  EXPECT_EQ(other.shop.engine.audit(), std::vector<std::string>{"replay differs from live state"});
  other.shop.engine.rewind(other.shop.engine.size());
  EXPECT_TRUE(other.shop.engine.audit().empty());
}

TEST(MoneyReplay, ForgedFactsAreRefusedAsABrokenChain) {
  MoneyLog log = everyMoneyType();
  expectForgedFactsRefused(
      log.shop,
      {
          {log.open, [](Json& e, JsonAlloc& a) { e["meta"]["shift"]["drawer"].SetString("BANK", a); },
           "bad meta.shift"},
          {log.open, [](Json& e, JsonAlloc& a) { e["meta"]["shift"]["action"].SetString("reopen", a); },
           "bad meta.shift"},
          {log.open, [](Json& e, JsonAlloc&) { e["meta"]["shift"]["counted"].SetInt64(-1); }, "bad meta.shift"},
          {log.close, [](Json& e, JsonAlloc& a) { e["meta"]["shift"]["id"].SetString("S9", a); }, "bad meta.shift"},
          {log.close, [](Json& e, JsonAlloc& a) { e["meta"]["shift"]["drawer"].SetString("CASH:main", a); },
           "bad meta.shift"},
          {log.secondUndo, [](Json& e, JsonAlloc& a) { e["meta"]["reverses"].SetString("e1", a); },
           "bad meta.reverses"},
          {log.secondUndo, [](Json& e, JsonAlloc&) { e["meta"]["reverses"].SetInt64(5); }, "bad meta.reverses"},
          {log.match, [](Json& e, JsonAlloc&) { e["meta"]["reconcile"]["matches"].SetArray(); }, "bad meta.reconcile"},
          {log.match, [](Json& e, JsonAlloc& a) { e["meta"]["reconcile"]["matches"][1]["opId"].SetString("t1", a); },
           "bad meta.reconcile"},
          {log.match, [](Json& e, JsonAlloc& a) { e["meta"]["reconcile"]["statement"].SetString(" March", a); },
           "bad meta.reconcile"},
          {log.plan, [](Json& e, JsonAlloc&) { e["meta"]["recurring"]["day"].SetInt64(29); }, "bad meta.recurring"},
          {log.plan, [](Json& e, JsonAlloc&) { e["meta"]["recurring"].RemoveMember("active"); }, "bad meta.recurring"},
          {log.centre, [](Json& e, JsonAlloc& a) { e["meta"]["cc"].SetString(" front", a); }, "bad meta.cc"},
          {log.relock, [](Json& e, JsonAlloc& a) { e["meta"]["lockThrough"].SetString("2026-02-01", a); },
           "bad meta.lockThrough"},
      });
}

}  // namespace
}  // namespace qv
