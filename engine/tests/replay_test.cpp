/*
 * Tests rebuilding a ledger from sealed events. LedgerEngine::fromEvents replays a JSON array of
 * events into a new engine. appendSealed extends a live engine with sealed events. replayNext
 * takes one parsed event together with its stored text. Each event is checked for its seq, its
 * prevHash link, its own hash and the shape of its members, and a failure is reported as
 * CHAIN_BROKEN naming that event. Fixture helpers build the logs: Shop posts commands, logWith
 * puts one changed event text into a shop's log, and resealed changes a parsed event and seals it
 * again so that only the chosen fault remains.
 */
#include <gtest/gtest.h>

#include "engine/base/canonical.h"
#include "engine/base/sha256.h"
#include "engine/log/ledger.h"
#include "engine/tests/ledger_fixture.h"

namespace qv {
namespace {

using testing::capital;
using testing::errorOf;
using testing::JsonValue;
using testing::lockThrough;
using testing::logWith;
using testing::resealed;
using testing::Shop;

// Six sealed events of a small shop, as the store would hand them over.
Shop sixEvents() {
  Shop shop;
  shop.post(capital("a", "2026-01-05", 100000));
  shop.post(capital("b", "2026-01-06", 2500, "BANK"));
  // Raw text puts by and cc members on this event, so the replay also covers events that carry
  // them.
  shop.post(R"({"type":"capital","opId":"c","date":"2026-01-07","account":"CASH:front","amount":700,"by":"owner","cc":"north"})");
  // A lock event sits in the middle of the log, so the replay mixes a lock with capital events.
  shop.post(lockThrough("d", "2026-01-08", "2026-01-07"));
  // The note holds an escaped lone surrogate and non-Latin text. The replayed last hash below only
  // matches if this text survives parsing and canonical rewriting.
  shop.post(R"({"type":"capital","opId":"e","date":"2026-01-09","account":"WALLET","amount":1,"note":"\ud800 محل"})");
  shop.post(capital("f", "2026-01-10", 5, "CARD"));
  return shop;
}

TEST(FromEvents, ReplayGivesTheLiveSnapshotAndACleanAudit) {
  Shop shop = sixEvents();
  // The whole log is parsed once and replayed into a fresh engine.
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(shop.eventsJson()));
  // Equal snapshots and an equal last hash show the replay reaches the same state and chain head
  // as posting the commands did.
  EXPECT_EQ(replayed.snapshot(), shop.engine.snapshot());
  EXPECT_EQ(replayed.size(), 6u);
  EXPECT_EQ(replayed.lastHash(), shop.engine.lastHash());
  EXPECT_TRUE(replayed.audit().empty());
  // Replayed opIds are known: a resent command is still a duplicate.
  EXPECT_TRUE(replayed.post(*JsonValue(capital("a", "2026-01-05", 100000))).duplicate);
}

TEST(FromEvents, AnyChangedCharacterOfEventFiveBreaksTheChainThere) {
  Shop shop = sixEvents();
  // Index 4 is the fifth event, so each fault must be named as event 5, counted from one.
  std::string fifth(shop.engine.eventText(4));
  size_t changed = 0;
  for (size_t at = 0; at < fifth.size(); ++at) {
    std::string tampered = fifth;
    // Each position flips between '1' and '2', and any other character becomes '1'. Many flips
    // inside digits, hashes or texts keep the JSON valid.
    tampered[at] = tampered[at] == '1' ? '2' : '1';
    rapidjson::Document parsed;
    // A true result from parseJson is taken here as a parse failure, and those positions are
    // skipped.
    if (parseJson(logWith(shop, 4, tampered), parsed, parsed.GetAllocator())) continue;  // no longer JSON
    ++changed;
    // Whichever part the flip hits (hash, seq, link or another member), the error is the same and
    // names event 5.
    EXPECT_EQ(errorOf([&] { LedgerEngine::fromEvents(parsed); }), "CHAIN_BROKEN: event 5") << tampered;
  }
  // More than half of the positions must still have parsed, so the check above ran on most of the
  // event.
  EXPECT_GT(changed, fifth.size() / 2);
}

TEST(FromEvents, WrongSeqOrPrevHashBreaksTheChainAtThatPosition) {
  Shop shop = sixEvents();
  // Seq 6 in the fifth position is one too many. A prevHash of 64 'a' has the right length but is
  // not the fourth event's hash.
  auto setSeq = [](Json& e, JsonAlloc&) { e["seq"].SetInt64(6); };
  auto setPrev = [](Json& e, JsonAlloc& a) { e["prevHash"].SetString(std::string(64, 'a').c_str(), a); };
  // Unary plus turns each captureless lambda into a plain function pointer, so both share one type
  // in the braced list.
  for (auto change : {+setSeq, +setPrev}) {
    // resealed gives the changed event a matching hash, so the refusal comes from the seq or link
    // check, not from the hash.
    JsonValue log(logWith(shop, 4, resealed(std::string(shop.engine.eventText(4)), change)));
    EXPECT_EQ(errorOf([&] { LedgerEngine::fromEvents(*log); }), "CHAIN_BROKEN: event 5");
  }
}

TEST(FromEvents, MalformedMembersAreRefusedEvenWhenTheirHashVerifies) {
  Shop shop = sixEvents();
  // Captureless lambdas convert to the change pointer; each case pairs one member fault with its
  // expected message.
  struct Case { const char* name; void (*change)(Json&, JsonAlloc&); const char* error; };
  // Every changed event is valid JSON with a verifying hash, yet the message names the member. For
  // example, a debit of 0.5, a debit of 1e300 and a debit given as the text "2500" all come back
  // as bad lines.
  const Case cases[] = {
      {"extra member", [](Json& e, JsonAlloc& a) { e.AddMember("extra", 1, a); }, "CHAIN_BROKEN: event 2: bad members"},
      {"lines not a list", [](Json& e, JsonAlloc&) { e["lines"].SetObject(); }, "CHAIN_BROKEN: event 2: bad lines"},
      {"line amount a text", [](Json& e, JsonAlloc& a) { e["lines"][0]["debit"].SetString("2500", a); },
       "CHAIN_BROKEN: event 2: bad lines"},
      {"line both sides", [](Json& e, JsonAlloc&) { e["lines"][0]["credit"].SetInt64(1); }, "CHAIN_BROKEN: event 2: bad lines"},
      {"line fraction", [](Json& e, JsonAlloc&) { e["lines"][0]["debit"].SetDouble(0.5); }, "CHAIN_BROKEN: event 2: bad lines"},
      {"huge amount", [](Json& e, JsonAlloc&) { e["lines"][0]["debit"].SetDouble(1e300); }, "CHAIN_BROKEN: event 2: bad lines"},
      {"AR without party", [](Json& e, JsonAlloc& a) { e["lines"][0]["account"].SetString("AR", a); },
       "CHAIN_BROKEN: event 2: bad lines"},
      {"move without sku", [](Json& e, JsonAlloc& a) {
         Json move(rapidjson::kObjectType);
         move.AddMember("loc", "shop", a).AddMember("qty", 1, a).AddMember("value", 0, a);
         // A move with loc, qty and value but no sku is pushed onto the event's moves list, and
         // that alone fails as bad moves.
         e["moves"].PushBack(move, a);
       }, "CHAIN_BROKEN: event 2: bad moves"},
      {"meta a list", [](Json& e, JsonAlloc&) { e["meta"].SetArray(); }, "CHAIN_BROKEN: event 2: bad meta"},
      {"lock not a day", [](Json& e, JsonAlloc& a) { e["meta"].AddMember("lockThrough", 20260101, a); },
       "CHAIN_BROKEN: event 2: bad meta.lockThrough"},
      {"date not a day", [](Json& e, JsonAlloc& a) { e["date"].SetString("yesterday", a); }, "CHAIN_BROKEN: event 2: bad date"},
      {"empty opId", [](Json& e, JsonAlloc& a) { e["opId"].SetString("", a); }, "CHAIN_BROKEN: event 2: bad opId"},
      {"by a number", [](Json& e, JsonAlloc& a) { e.AddMember("by", 5, a); }, "CHAIN_BROKEN: event 2: bad by"},
      {"cmdHash short", [](Json& e, JsonAlloc& a) { e["cmdHash"].SetString("abc", a); }, "CHAIN_BROKEN: event 2: bad cmdHash"},
  };
  for (const auto& c : cases) {
    // eventText(1) is event 2, the capital of 2500 into BANK.
    JsonValue log(logWith(shop, 1, resealed(std::string(shop.engine.eventText(1)), c.change)));
    // Only event 2 is changed, so event 3 no longer chains; the replay must
    // stop at event 2 with the member's fault.
    EXPECT_EQ(errorOf([&] { LedgerEngine::fromEvents(*log); }), c.error) << c.name;
  }
}

TEST(FromEvents, BalanceLeavingTheSafeRangeIsRefusedNotWrapped) {
  Shop shop;
  // This capital fills its balance up to exactly MAX_SAFE_INTEGER, so one more unit leaves the
  // safe range.
  shop.post(capital("a", "2026-01-05", MAX_SAFE_INTEGER));
  std::string first(shop.engine.eventText(0));
  // A forged second event that takes EQUITY one past the range, sealed properly.
  std::string second = resealed(first, [&](Json& e, JsonAlloc& a) {
    // Seq 2, the first event's hash as prevHash and a new opId make this a proper next link, so
    // only applying it can fail.
    e["seq"].SetInt64(2);
    std::string prev(shop.engine.lastHash());
    e["prevHash"].SetString(prev.c_str(), a);
    // A debit of 1 and a credit of 1 keep the event balanced. The expected error shows CASH:main
    // is the balance that would reach MAX_SAFE_INTEGER + 1.
    e["lines"][0]["debit"].SetInt64(1);
    e["lines"][1]["credit"].SetInt64(1);
    e["opId"].SetString("b", a);
  });
  JsonValue log("[" + first + "," + second + "]");
  // The NOT_INTEGER fault raised while applying comes back wrapped as CHAIN_BROKEN for event 2.
  EXPECT_EQ(errorOf([&] { LedgerEngine::fromEvents(*log); }),
            "CHAIN_BROKEN: event 2: NOT_INTEGER: balance of CASH:main must be a safe integer");
}

TEST(FromEvents, EventsOfEveryShapeNeverCrash) {
  // The shapes are non-objects, an empty object, a lone seq, a prevHash of the wrong type, a seq
  // given as text, a fractional seq, and top-level values that are not arrays.
  for (const char* log : {"[1]", "[null]", "[[]]", "[{}]", R"([{"seq":1}])", R"([{"seq":1,"prevHash":7}])",
                          R"([{"seq":"1","prevHash":"0","hash":"0"}])", R"([{"seq":1.5}])", "{}", "3"}) {
    JsonValue v(log);
    // rfind at position 0 only tests that the message starts with CHAIN_BROKEN; the rest of the
    // text may differ per shape.
    EXPECT_EQ(errorOf([&] { LedgerEngine::fromEvents(*v); }).rfind("CHAIN_BROKEN", 0), 0u) << log;
  }
}

TEST(AppendSealed, KeepsEventsBeforeTheFirstBadOneAndNamesItsSeq) {
  Shop source = sixEvents();
  Shop member;
  // Because the first events match, the source's second event chains onto this engine's head.
  member.post(capital("a", "2026-01-05", 100000));  // same first event as the source
  ASSERT_EQ(member.engine.eventText(0), source.engine.eventText(0));
  std::string second(source.engine.eventText(1)), fourth(source.engine.eventText(3));
  // Setting prevHash to 64 'f' and resealing leaves only the link wrong in the third event.
  std::string badThird = resealed(std::string(source.engine.eventText(2)),
                                  [](Json& e, JsonAlloc& a) { e["prevHash"].SetString(std::string(64, 'f').c_str(), a); });
  JsonValue events("[" + second + "," + badThird + "," + fourth + "]");
  // The batch is applied event by event: second is kept, badThird is refused, and fourth is never
  // reached.
  EXPECT_EQ(errorOf([&] { member.engine.appendSealed(*events); }), "CHAIN_BROKEN: event 3");
  // The two events are the member's own first one and second.
  EXPECT_EQ(member.engine.size(), 2u);
  EXPECT_EQ(member.engine.eventText(1), second);
  // A gap names the event's own seq, not its position.
  JsonValue gap("[" + fourth + "]");
  // After the failure the head is seq 2, so fourth, though first in this batch, is named by its
  // seq 4.
  EXPECT_EQ(errorOf([&] { member.engine.appendSealed(*gap); }), "CHAIN_BROKEN: event 4");
}

TEST(AppendSealed, AcceptsNonCanonicalTextOfTheSameEvent) {
  Shop source = sixEvents();
  // Same members, other order and blanks: the hash is over the canonical text.
  rapidjson::Document e;
  parseJson(source.engine.eventText(0), e, e.GetAllocator());
  // This rebuilds the first event's text with type first, blanks around colons and commas, and the
  // other members in their parsed order.
  std::string shuffled = "{ \"type\" : \"capital\", ";
  for (auto m = e.MemberBegin(); m != e.MemberEnd(); ++m) {
    if (std::string_view(m->name.GetString()) == "type") continue;
    shuffled += "\"" + std::string(m->name.GetString()) + "\" : " + canonicalJson(m->value) + " ,";
  }
  // The trailing comma becomes the closing brace.
  shuffled.back() = '}';
  Shop member;
  // appendSealed returns how many events it added, and the text it stores is the canonical one,
  // not the shuffled input.
  EXPECT_EQ(member.engine.appendSealed(*JsonValue("[" + shuffled + "]")), 1u);
  EXPECT_EQ(member.engine.eventText(0), source.engine.eventText(0));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A chained event whose lines no building step would make: replay applies
// what was sealed, and the self-check is what notices.
TEST(Audit, NamesWhatAForgedButChainedLogBreaks) {
  Shop shop;
  shop.post(capital("a", "2026-01-05", 100));
  std::string first(shop.engine.eventText(0));
  // The forged event is a proper link (seq 2, the first hash as prevHash, a new opId), so replay
  // takes it.
  std::string forged = resealed(first, [&](Json& e, JsonAlloc& a) {
    e["seq"].SetInt64(2);
    std::string prev(shop.engine.lastHash());
    e["prevHash"].SetString(prev.c_str(), a);
    e["opId"].SetString("b", a);
    Json lines(rapidjson::kArrayType);
    auto line = [&](const char* account, int64_t debit, int64_t credit) {
      Json l(rapidjson::kObjectType);
      l.AddMember("account", Json(account, a), a).AddMember("credit", credit, a).AddMember("debit", debit, a);
      return l;
    };
    // Credits of 30 against debits of 5 leave the trial balance off by 5 - 30 = -25. BANK,
    // untouched by the first event, drops to -30.
    lines.PushBack(line("BANK", 0, 30), a);
    lines.PushBack(line("EQUITY", 5, 0), a);
    e["lines"] = lines;
  });
  // fromEvents does not refuse these unbalanced lines; only audit reports them, in this order.
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue("[" + first + "," + forged + "]"));
  EXPECT_EQ(replayed.audit(), (std::vector<std::string>{"trial balance off by -25", "negative money BANK"}));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(ReplayNext, KeepsAStoredCanonicalTextAndRewritesAnyOther) {
  Shop source = sixEvents();
  // The stored texts tried are the canonical text, the same text with a blank after the opening
  // brace, and the canonical text with a trailing carriage return.
  std::string canonical(source.engine.eventText(0));
  std::string spaced = canonical;
  spaced.insert(1, " ");
  for (const std::string& stored : {canonical, spaced, canonical + "\r"}) {
    LedgerEngine engine;
    engine.replayNext(*JsonValue(stored), stored);
    // Whichever stored text is passed, the engine keeps the canonical text.
    EXPECT_EQ(engine.eventText(0), canonical);
  }
  // A text that is not the event's own cannot pass for it.
  LedgerEngine engine;
  std::string other(source.engine.eventText(1));
  // The value is the second event while the text is the first event's canonical text. The pair is
  // refused, and the message names event 1.
  EXPECT_EQ(errorOf([&] { engine.replayNext(*JsonValue(other), canonical); }), "CHAIN_BROKEN: event 1");
}

}  // namespace
}  // namespace qv
