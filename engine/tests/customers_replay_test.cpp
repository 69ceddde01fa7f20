// Tickets, deliveries, customers, leads, quotes, notes and devices through
// replay: the same state and records from the log, and forged facts
// refused.
#include <gtest/gtest.h>

#include <map>

#include "engine/tests/customers_fixture.h"

namespace qv {
namespace {

using namespace testing;

// A café that has used every command of the area; `at` names the position
// (0-based) of the events the forgeries below change.
struct Cafe {
  Shop shop = cornerShop();
  // Event positions by the name given to post(), used by the forgery cases to find the event to
  // change.
  std::map<std::string, size_t> at;
  void post(std::string_view name, const std::string& command) {
    shop.post(command);
    // Takes the last position after the post, so each post must append exactly one event.
    at[std::string(name)] = shop.engine.size() - 1;
  }
};

Cafe busyCafe() {
  Cafe c;
  c.post("ticket", dineIn("t1", "A", "1", item("tea", 3000) + "," + item("latte", 1000, R"("mods":["shot"])")));
  c.post("ticketB", dineIn("t2", "B", "2", item("pen", 1000)));
  c.post("status", ticketStatus("st1", "A", "cooking"));
  c.post("move", command("ticketMove", "mv1", R"("ticketId":"A","table":"3")"));
  // Takes 1000 of A's tea into the new ticket C, leaving 2000 on A.
  c.post("split", split("sp1", "A", "C", take(0, 1000)));
  // C is merged into B, so C is closed and B, still at table 2, holds both.
  c.post("merge", merge("mg1", "C", "B"));
  c.post("quote", quote("q1", line("tea", 1000, 1500), "2026-03-09", R"(,"customerId":"Mona")"));
  // Paying ticket A by sale s1 closes it and marks quote q1 used, so only table 2 stays busy.
  c.post("sale", sale("s1", line("tea", 1000, 1500), R"("ticketId":"A","quoteOpId":"q1",)" + cash(1500)));
  c.post("delivery", deliveryOrder("o1", R"({"id":"D1","saleOpId":"s1","address":"Nile St","fee":500})"));
  c.post("deliveryStatus", deliveryStatus("ds1", "D1", "out", R"(,"driver":"Sayed")"));
  c.post("customer", command("customerUpsert", "c1", R"("customer":{"id":"Mona","name":"Mona Adel","wholesale":true})"));
  c.post("lead", command("leadUpsert", "l1", R"("lead":{"id":"L1","name":"Hany","stage":"talking","value":900})"));
  // The note targets sale s1, so it is read back with notesOn(state, "s1").
  c.post("note", note("n1", "s1", "ring twice"));
  c.post("device", deviceJoin("d1", "till-0001", "Front till"));
  return c;
}

TEST(CustomersReplay, EveryTypeReplaysToTheSameStateAndRecords) {
  Cafe c = busyCafe();
  const LedgerEngine& live = c.shop.engine;
  // Rebuilds a second engine only from the live engine's exported events.
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(c.shop.eventsJson()));
  EXPECT_EQ(replayed.snapshot(), live.snapshot());
  // An empty audit on the live engine is the base case; the forged cases below break it.
  EXPECT_TRUE(live.audit().empty());
  for (const char* part : {R"("quotes":{"q1":{"used":true,"validUntil":"2026-03-09"}})",
                           R"("customerInfo":{"Mona":{"id":"Mona","name":"Mona Adel","wholesale":true}})",
                           R"("devices":{"till-0001":{"name":"Front till","since":"2026-03-02"}})",
                           R"("leads":{"L1":{"id":"L1","name":"Hany","stage":"talking","value":900}})"})
    EXPECT_NE(live.snapshot().find(part), std::string::npos) << part;
  // Tickets, deliveries and notes are not in the snapshot: compare them.
  const State& again = replayed.state();
  EXPECT_EQ(tickets(again), tickets(live.state()));
  EXPECT_EQ(busyTables(again), std::vector<std::string>{"2"});
  EXPECT_EQ(deliveries(again), deliveries(live.state()));
  EXPECT_EQ(notesOn(again, "s1"), notesOn(live.state(), "s1"));
  EXPECT_EQ(quoteInfo(again, "q1"), quoteInfo(live.state(), "q1"));

  // A second path into the same state: a plain Shop takes all the events at once as sealed
  // history.
  Shop member;
  member.engine.appendSealed(*JsonValue(c.shop.eventsJson()));
  EXPECT_EQ(member.engine.snapshot(), live.snapshot());
  EXPECT_EQ(tickets(member.engine.state()), tickets(live.state()));
}

// Each case alters the recorded facts ("meta") of one event of the busy café and expects replay to
// stop there, naming the broken meta part.
TEST(CustomersReplay, ForgedFactsAreRefusedAsABrokenChain) {
  Cafe c = busyCafe();
  struct Case {
    const char* event;
    const char* name;
    Forgery change;
    const char* fault;
  };
  const Case cases[] = {
      {"ticket", "unknown kind", [](Json& e, JsonAlloc& a) { e["meta"]["ticket"]["kind"].SetString("bar", a); }, "ticket"},
      {"ticket", "untrimmed table", [](Json& e, JsonAlloc& a) { e["meta"]["ticket"]["table"].SetString(" 1", a); }, "ticket"},
      {"ticket", "qty 0", [](Json& e, JsonAlloc&) { e["meta"]["ticket"]["lines"][0]["qty"].SetInt64(0); }, "ticket"},
      {"ticket", "unknown add-on", [](Json& e, JsonAlloc& a) { e["meta"]["ticket"]["lines"][1]["mods"][0].SetString("gold", a); }, "ticket"},
      {"ticket", "a status", [](Json& e, JsonAlloc& a) { e["meta"]["ticket"].AddMember("status", "served", a); }, "ticket"},
      {"ticketB", "an id in use", [](Json& e, JsonAlloc& a) { e["meta"]["ticket"]["id"].SetString("A", a); }, "ticket"},
      {"status", "backwards", [](Json& e, JsonAlloc& a) { e["meta"]["ticketStatus"]["status"].SetString("new", a); }, "ticketStatus"},
      {"status", "unknown ticket", [](Json& e, JsonAlloc& a) { e["meta"]["ticketStatus"]["id"].SetString("Z", a); }, "ticketStatus"},
      {"move", "blank table", [](Json& e, JsonAlloc& a) { e["meta"]["ticketMove"]["table"].SetString(" ", a); }, "ticketMove"},
      {"split", "every line whole", [](Json& e, JsonAlloc& a) {
         // Takes all 3000 of tea and adds all 1000 of latte, so the split would move every line
         // whole and leave A empty.
         Json& take = e["meta"]["ticketSplit"]["take"];
         take[0]["qty"].SetInt64(3000);
         Json second(rapidjson::kObjectType);
         second.AddMember("index", 1, a).AddMember("qty", 1000, a);
         take.PushBack(second, a);
       }, "ticketSplit"},
      {"split", "beyond the line", [](Json& e, JsonAlloc&) { e["meta"]["ticketSplit"]["take"][0]["qty"].SetInt64(3001); }, "ticketSplit"},
      {"split", "no such line", [](Json& e, JsonAlloc&) { e["meta"]["ticketSplit"]["take"][0]["index"].SetInt64(5); }, "ticketSplit"},
      {"split", "new id in use", [](Json& e, JsonAlloc& a) { e["meta"]["ticketSplit"]["newId"].SetString("B", a); }, "ticketSplit"},
      {"merge", "into itself", [](Json& e, JsonAlloc& a) { e["meta"]["ticketMerge"]["into"].SetString("C", a); }, "ticketMerge"},
      {"sale", "a closed ticket", [](Json& e, JsonAlloc& a) { e["meta"]["sale"]["ticketId"].SetString("C", a); }, "sale"},
      {"sale", "a quote past its day", [](Json& e, JsonAlloc& a) { e["date"].SetString("2026-03-10", a); }, "quoteUsed"},
      {"quote", "net off its lines", [](Json& e, JsonAlloc&) {
         // The lines come to 1500 (1000 of tea at 1500), so a recorded net of 1000 does not follow
         // from them.
         e["meta"]["quote"]["net"].SetInt64(1000);
         e["meta"]["quote"]["total"].SetInt64(1210);
       }, "quote"},
      {"quote", "total off", [](Json& e, JsonAlloc&) { e["meta"]["quote"]["total"].SetInt64(1); }, "quote"},
      {"quote", "no day", [](Json& e, JsonAlloc& a) { e["meta"]["quote"]["validUntil"].SetString("soon", a); }, "quote"},
      {"delivery", "a sale without one", [](Json& e, JsonAlloc& a) { e["meta"]["delivery"]["saleOpId"].SetString("t1", a); }, "delivery"},
      {"delivery", "untrimmed address", [](Json& e, JsonAlloc& a) { e["meta"]["delivery"]["address"].SetString(" Nile St", a); }, "delivery"},
      {"deliveryStatus", "out without driver", [](Json& e, JsonAlloc&) { e["meta"]["deliveryStatus"].RemoveMember("driver"); }, "deliveryStatus"},
      {"customer", "wholesale false", [](Json& e, JsonAlloc&) { e["meta"]["customer"]["wholesale"].SetBool(false); }, "customer"},
      {"lead", "unknown stage", [](Json& e, JsonAlloc& a) { e["meta"]["lead"]["stage"].SetString("maybe", a); }, "lead"},
      {"note", "beyond the cut", [](Json& e, JsonAlloc& a) { e["meta"]["note"]["text"].SetString(std::string(1001, 'a').c_str(), a); }, "note"},
      {"note", "untrimmed", [](Json& e, JsonAlloc& a) { e["meta"]["note"]["text"].SetString("ring ", a); }, "note"},
      {"device", "a short id", [](Json& e, JsonAlloc& a) { e["meta"]["device"]["id"].SetString("till", a); }, "device"},
  };
  // All cases reuse the one café; each expects the failing event counted from 1, hence index + 1.
  for (const auto& cs : cases) {
    // at() throws on a name busyCafe never posted, which stops a mistyped case.
    size_t index = c.at.at(cs.event);
    EXPECT_EQ(replayWithForged(c.shop, index, cs.change),
              "CHAIN_BROKEN: event " + std::to_string(index + 1) + ": bad meta." + cs.fault)
        << cs.event << ": " << cs.name;
  }
}

}  // namespace
}  // namespace qv
