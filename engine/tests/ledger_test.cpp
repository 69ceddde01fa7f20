/*
 * Tests LedgerEngine's posting path through the Shop fixture. Each accepted command becomes one
 * sealed event with seq, prevHash, cmdHash and its own hash, and a command sent again is
 * recognised by its opId and content. Further tests pin the order in which refusals are raised and
 * the all-or-nothing behaviour of postAll. Others cover rewind dropping later events together with
 * their opIds, the snapshot listing every collection, and an audit that stays empty on a sound
 * log.
 */
#include "engine/log/ledger.h"

#include <gtest/gtest.h>

#include "engine/base/canonical.h"
#include "engine/base/sha256.h"
#include "engine/tests/ledger_fixture.h"

namespace qv {
namespace {

using testing::capital;
using testing::JsonValue;
using testing::lockThrough;
using testing::Shop;

// The first event chains onto 64 zero characters. cmdHash is the SHA-256 of the command's
// canonical JSON, and hash is the SHA-256 of the event's canonical JSON without hash, so both can
// be recomputed from the event alone.
TEST(Post, SealsTheFirstEventOnGenesisAndChainsTheNext) {
  Shop shop;
  std::string command = capital("op-1", "2026-01-05", 100000);
  JsonValue first(std::string(shop.post(command).event));
  JsonValue second(std::string(shop.post(capital("op-2", "2026-01-06", 500, "BANK")).event));

  EXPECT_EQ(first->FindMember("seq")->value.GetInt64(), 1);
  EXPECT_EQ(*textMember(*first, "prevHash"), std::string(64, '0'));
  EXPECT_EQ(*textMember(*first, "cmdHash"), sha256Hex(canonicalJson(*JsonValue(command))));
  EXPECT_EQ(*textMember(*first, "hash"), sha256Hex(canonicalJsonWithout(*first, "hash")));
  // Canonical text sorts members by name. A capital posts a debit to the money account and an
  // equal credit to EQUITY, and leaves meta and moves empty.
  EXPECT_EQ(canonicalJson(*first),
            R"({"cmdHash":")" + std::string(*textMember(*first, "cmdHash")) +
                R"(","date":"2026-01-05","hash":")" + std::string(*textMember(*first, "hash")) +
                R"(","lines":[{"account":"CASH:main","credit":0,"debit":100000},{"account":"EQUITY","credit":100000,"debit":0}],"meta":{},"moves":[],"opId":"op-1","prevHash":"0000000000000000000000000000000000000000000000000000000000000000","seq":1,"type":"capital"})");
  EXPECT_EQ(second->FindMember("seq")->value.GetInt64(), 2);
  EXPECT_EQ(textMember(*second, "prevHash"), textMember(*first, "hash"));
  // Balances are debit minus credit. The two capitals credit EQUITY with 100000 and 500, giving
  // -100500, while CASH:main holds only the first debit of 100000.
  EXPECT_EQ(shop.engine.state().balances.at("CASH:main"), 100000);
  EXPECT_EQ(shop.engine.state().balances.at("EQUITY"), -100500);
}

// A resend with the same opId and the same canonical command is answered with the stored first
// event, flagged duplicate, and adds nothing to the log.
TEST(Post, ResentCommandIsAnsweredWithTheFirstEvent) {
  Shop shop;
  std::string command = capital("op-1", "2026-01-05", 100);
  std::string first(shop.post(command).event);
  PostResult again = shop.post(command);
  EXPECT_TRUE(again.duplicate);
  EXPECT_EQ(again.event, first);
  EXPECT_EQ(shop.engine.size(), 1u);
  // Member order does not matter: the canonical text is the same command.
  EXPECT_TRUE(shop.post(R"({"amount":100,"account":"CASH:main","date":"2026-01-05","opId":"op-1","type":"capital"})").duplicate);
}

// Any difference, even one added member such as note, changes the canonical text, so the reused
// opId is refused instead of answered.
TEST(Post, SameOpIdWithOtherContentIsRefused) {
  Shop shop;
  shop.post(capital("op-1", "2026-01-05", 100));
  for (const std::string& changed : {capital("op-1", "2026-01-06", 100), capital("op-1", "2026-01-05", 101),
                                     std::string(R"({"type":"capital","opId":"op-1","date":"2026-01-05","account":"CASH:main","amount":100,"note":"x"})")})
    EXPECT_EQ(shop.refusal(changed), "OP_ID_REUSED: same opId with different content") << changed;
  EXPECT_EQ(shop.engine.size(), 1u);
}

// The duplicate lookup runs before the lock check. A resend is answered after its day is locked,
// while a new command dated 2026-01-31 is refused.
TEST(Post, DuplicateIsAnsweredEvenAfterItsDayWasLocked) {
  Shop shop;
  std::string command = capital("op-1", "2026-01-05", 100);
  shop.post(command);
  shop.post(lockThrough("lock-1", "2026-02-01", "2026-01-31"));
  EXPECT_TRUE(shop.post(command).duplicate);
  EXPECT_EQ(shop.refusal(capital("op-2", "2026-01-31", 100)), "PERIOD_LOCKED");
}

// Each row is refused by the first check it fails, in this order: opId must be a non-empty string,
// then date must be a well-formed YYYY-MM-DD, then the date must come after the lock, then the
// type must be known, then the type's own fields are checked. The lock is tested before the type,
// so the unknown type "nothing" dated 2026-01-09 gets PERIOD_LOCKED.
TEST(Post, RefusesInTheOrderOfItsChecks) {
  Shop shop;
  shop.post(lockThrough("lock-1", "2026-01-10", "2026-01-09"));
  struct Case { std::string command; const char* refusal; };
  for (const auto& [command, refusal] : std::initializer_list<Case>{
           {R"({"type":"capital","date":"2026-01-05","account":"CASH:main","amount":1})", "NO_OP_ID"},
           {R"({"type":"capital","opId":"","date":"2026-01-05"})", "NO_OP_ID"},
           {R"({"type":"capital","opId":7,"date":"2026-01-05"})", "NO_OP_ID"},
           {R"([1,2])", "NO_OP_ID"},
           {R"({"type":"capital","opId":"a","date":"2026-1-5","account":"CASH:main","amount":1})", "BAD_DATE"},
           {R"({"type":"capital","opId":"a","account":"CASH:main","amount":1})", "BAD_DATE"},
           {R"({"type":"nothing","opId":"a","date":"2026-01-09"})", "PERIOD_LOCKED"},
           {R"({"type":"teleport","opId":"a","date":"2026-01-11"})", "UNKNOWN_COMMAND: teleport"},
           {R"({"opId":"a","date":"2026-01-11"})", "UNKNOWN_COMMAND"},
           {capital("a", "2026-01-11", 0), "NOT_POSITIVE: amount must be positive"},
           {capital("a", "2026-01-11", -5), "NOT_POSITIVE: amount must be positive"},
           {R"({"type":"capital","opId":"a","date":"2026-01-11","account":"CASH:main","amount":2.5})",
            "NOT_INTEGER: amount must be a safe integer"},
           {capital("a", "2026-01-11", 5, "AR"), "NOT_MONEY_ACCOUNT: AR"},
           {capital("a", "2026-01-11", 5, "EXP:rent"), "NOT_MONEY_ACCOUNT: EXP:rent"},
           {R"({"type":"capital","opId":"a","date":"2026-01-11","amount":5})", "NOT_MONEY_ACCOUNT"},
           {lockThrough("a", "2026-01-11", "2026-01-08"), "CANNOT_UNLOCK"},
           {lockThrough("a", "2026-01-11", "January"), "BAD_DATE"},
       })
    EXPECT_EQ(shop.refusal(command), refusal) << command;
  // No refusal leaves an event behind; only the lock posted before the loop remains.
  EXPECT_EQ(shop.engine.size(), 1u);
}

// Locking through the day already locked is not an unlock, so it is accepted and recorded again in
// meta. Only an earlier day gives CANNOT_UNLOCK.
TEST(Post, LockThroughTheSameDayAgainIsAccepted) {
  Shop shop;
  shop.post(lockThrough("lock-1", "2026-02-01", "2026-01-31"));
  JsonValue again(std::string(shop.post(lockThrough("lock-2", "2026-02-02", "2026-01-31")).event));
  EXPECT_EQ(canonicalJson(again->FindMember("meta")->value), R"({"lockThrough":"2026-01-31"})");
  EXPECT_EQ(shop.engine.state().lockedThrough, "2026-01-31");
}

// by and cc are trimmed and written only when something is left. They still belong to the command,
// so the empty by and blank cc change cmdHash even though the event leaves them out.
TEST(Post, ByAndCostCentreAreWrittenOnlyWhenGiven) {
  Shop shop;
  JsonValue without(std::string(shop.post(R"({"type":"capital","opId":"a","date":"2026-01-05","account":"BANK","amount":5})").event));
  JsonValue empty(std::string(shop.post(R"({"type":"capital","opId":"b","date":"2026-01-05","account":"BANK","amount":5,"by":"","cc":"  "})").event));
  JsonValue with(std::string(shop.post(R"({"type":"capital","opId":"c","date":"2026-01-05","account":"BANK","amount":5,"by":"owner","cc":" branch 2 "})").event));
  EXPECT_FALSE(member(*without, "by"));
  EXPECT_FALSE(member(*empty, "by"));
  EXPECT_NE(textMember(*without, "cmdHash"), textMember(*empty, "cmdHash"));
  EXPECT_EQ(canonicalJson(empty->FindMember("meta")->value), "{}");
  EXPECT_EQ(*textMember(*with, "by"), "owner");
  EXPECT_EQ(canonicalJson(with->FindMember("meta")->value), R"({"cc":"branch 2"})");
}

// Members the engine has no use for, here extra with an unpaired surrogate escape, stay in the
// hashed canonical text. They are sorted like the others, and the escape is kept as written.
TEST(Post, KeepsEveryMemberOfTheCommandInItsHash) {
  Shop shop;
  std::string command = R"({"type":"capital","opId":"a","date":"2026-01-05","account":"BANK","amount":5,"extra":{"z":"\ud800","a":[1,null]}})";
  JsonValue event(std::string(shop.post(command).event));
  EXPECT_EQ(*textMember(*event, "cmdHash"),
            sha256Hex(R"({"account":"BANK","amount":5,"date":"2026-01-05","extra":{"a":[1,null],"z":"\ud800"},"opId":"a","type":"capital"})"));
}

// The first capital brings EQUITY to -MAX_SAFE_INTEGER, so one more unit would leave the safe
// range. The post is refused and the snapshot shows no partial change.
TEST(Post, RefusesBalancesBeyondTheSafeRange) {
  Shop shop;
  shop.post(capital("a", "2026-01-05", MAX_SAFE_INTEGER));
  std::string before = shop.engine.snapshot();
  EXPECT_EQ(shop.refusal(capital("b", "2026-01-05", 1, "BANK")), "NOT_INTEGER: balance of EQUITY must be a safe integer");
  EXPECT_EQ(shop.engine.snapshot(), before);
  EXPECT_EQ(shop.engine.size(), 1u);
}

// The third command of the batch fails, and the two before it are dropped as well, so both the
// size and the snapshot return to what they were before the batch.
TEST(PostAll, FailingCommandLeavesTheLogAsBeforeTheBatch) {
  Shop shop;
  shop.post(capital("a", "2026-01-05", 100));
  std::string before = shop.engine.snapshot();
  JsonValue batch("[" + capital("b", "2026-01-05", 1) + "," + capital("c", "2026-01-05", 2) + "," +
                  capital("d", "2026-01-05", 0) + "]");
  EXPECT_EQ(testing::errorOf([&] { shop.engine.postAll(*batch); }), "NOT_POSITIVE: amount must be positive");
  EXPECT_EQ(shop.engine.size(), 1u);
  EXPECT_EQ(shop.engine.snapshot(), before);
  // The opIds of the rolled-back batch are free again.
  EXPECT_FALSE(shop.post(capital("b", "2026-01-05", 7)).duplicate);
}

// Inside a batch, a command sent before yields its earlier event in its place in the list, and
// only the new command is appended.
TEST(PostAll, UsedOpIdsGiveTheirEarlierEvents) {
  Shop shop;
  std::string first(shop.post(capital("a", "2026-01-05", 100)).event);
  JsonValue batch("[" + capital("a", "2026-01-05", 100) + "," + capital("b", "2026-01-05", 2) + "]");
  auto events = shop.engine.postAll(*batch);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], first);
  EXPECT_EQ(shop.engine.size(), 2u);
}

// rewind(n) keeps the first n events, and state and used opIds return to what they were after
// event n, so the lock disappears and opId b is free again. A count past the end keeps every
// event.
TEST(Rewind, DropsLaterEventsAndTheirOpIds) {
  Shop shop;
  shop.post(capital("a", "2026-01-05", 100));
  std::string afterOne = shop.engine.snapshot();
  shop.post(capital("b", "2026-01-06", 100));
  shop.post(lockThrough("c", "2026-01-07", "2026-01-06"));
  shop.engine.rewind(1);
  EXPECT_EQ(shop.engine.size(), 1u);
  EXPECT_EQ(shop.engine.snapshot(), afterOne);
  EXPECT_EQ(shop.engine.state().lockedThrough, "");
  EXPECT_FALSE(shop.post(capital("b", "2026-01-06", 5)).duplicate);
  shop.engine.rewind(50);
  EXPECT_EQ(shop.engine.size(), 2u);
}

// Every collection is written even when empty, with members sorted, so two engines can be compared
// by their snapshot text.
TEST(Snapshot, HasEveryCollectionInItsForm) {
  Shop shop;
  shop.post(capital("a", "2026-01-05", 100));
  shop.post(lockThrough("b", "2026-01-06", "2026-01-05"));
  EXPECT_EQ(shop.engine.snapshot(),
            R"({"assets":{},"balances":{"CASH:main":100,"EQUITY":-100},"coupons":{},"customerInfo":{},"customers":{},"devices":{},"drawers":{},"gifts":{},"leads":{},"lockedThrough":"2026-01-05","offers":{},"payrollMonths":[],"products":{},"purchases":{},"quotes":{},"reconciled":{},"recurring":{},"reversed":{},"sales":{},"shifts":{},"staff":{},"stock":{},"suppliers":{}})");
}

// audit returns a list of problem texts, and an empty list means none were found, for an empty log
// as well as a populated one.
TEST(Audit, SoundLogHasNoProblems) {
  Shop shop;
  EXPECT_TRUE(shop.engine.audit().empty());
  shop.post(capital("a", "2026-01-05", 100));
  shop.post(capital("b", "2026-01-05", 100, "CASH:front"));
  shop.post(lockThrough("c", "2026-01-06", "2026-01-05"));
  EXPECT_TRUE(shop.engine.audit().empty());
  EXPECT_TRUE(shop.engine.audit().empty());  // second time from the kept replay check
}

}  // namespace
}  // namespace qv
