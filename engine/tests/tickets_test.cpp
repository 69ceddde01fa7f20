// Restaurant tickets: opening, moving forward only, tables, splits, merges,
// and the sale that settles a ticket.
#include <gtest/gtest.h>

#include "engine/tests/customers_fixture.h"

namespace qv {
namespace {

using namespace testing;

// Tables the engine counts as held, read from the current state. The tests below expect a ticket
// to hold its table while new or served without a sale, and to free it once it is cancelled,
// merged away or settled by a sale.
std::vector<std::string> busy(const Shop& shop) { return busyTables(shop.engine.state()); }

// The table text " 4 " is trimmed to "4" both on the ticket and in the busy list. The ticket takes
// the shop's day and the "by" actor. The shown form lists members alphabetically, at the top and
// inside each line, so expected strings must be written in that order.
TEST(Tickets, OpenRecordsTheTicketAsNewWithItsDayAndActor) {
  Shop shop = cornerShop();
  shop.post(command("ticketOpen", "t1",
                    R"("by":"cashier","ticket":{"id":"A","kind":"dine","table":" 4 ",)"
                    R"("lines":[{"sku":"latte","qty":1000,"mods":["syrup"],"seat":2}]})"));
  EXPECT_EQ(ticketShown(shop, "A"),
            R"({"by":"cashier","date":"2026-03-02","id":"A","kind":"dine","lines":[{"mods":["syrup"],"qty":1000,)"
            R"("seat":2,"sku":"latte"}],"status":"new","table":"4"})");
  EXPECT_EQ(busy(shop), std::vector<std::string>{"4"});
}

// Each case pairs a command with the exact refusal text. A missing id, a reused id, an empty line
// list and an unknown kind all give BAD_TICKET. A dine ticket needs a table that is not blank. A
// product or mod problem names the sku, and the mod as well.
TEST(Tickets, OpenRefusals) {
  Shop shop = cornerShop();
  // Ticket A is opened first so that the second case, which reuses its id, is refused as a
  // duplicate.
  shop.post(dineIn("t1", "A", "1", item("tea", 1000)));
  const std::pair<std::string, const char*> cases[] = {
      {ticketOpen("x", R"({"kind":"take","lines":[{"sku":"tea","qty":1000}]})"), "BAD_TICKET"},
      {ticketOpen("x", R"({"id":"A","kind":"take","lines":[{"sku":"tea","qty":1000}]})"), "BAD_TICKET"},
      {ticketOpen("x", R"({"id":"B","kind":"take","lines":[]})"), "BAD_TICKET"},
      {ticketOpen("x", R"({"id":"B","kind":"bar","lines":[{"sku":"tea","qty":1000}]})"), "BAD_TICKET"},
      {ticketOpen("x", R"({"id":"B","kind":"dine","lines":[{"sku":"tea","qty":1000}]})"), "TICKET_NEEDS_TABLE"},
      {ticketOpen("x", R"({"id":"B","kind":"dine","table":"  ","lines":[{"sku":"tea","qty":1000}]})"),
       "TICKET_NEEDS_TABLE"},
      {ticketOpen("x", R"({"id":"B","kind":"take","lines":[{"sku":"ghost","qty":1000}]})"), "UNKNOWN_PRODUCT: ghost"},
      {ticketOpen("x", R"({"id":"B","kind":"take","lines":[{"sku":"tea","qty":0}]})"),
       "NOT_POSITIVE: qty must be positive"},
      {ticketOpen("x", R"({"id":"B","kind":"take","lines":[{"sku":"latte","qty":1000,"mods":["caramel"]}]})"),
       "UNKNOWN_MOD: latte/caramel"},
      {ticketOpen("x", R"({"id":"B","kind":"take","lines":[{"sku":"tea","qty":1000,"mods":["syrup"]}]})"),
       "UNKNOWN_MOD: tea/syrup"},
  };
  // Streaming the command names the failing case in the test output.
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

TEST(Tickets, StatusMovesOnlyForward) {
  Shop shop = cornerShop();
  shop.post(dineIn("t1", "A", "1", item("tea", 1000)));
  shop.post(ticketStatus("s1", "A", "ready"));  // "cooking" skipped
  EXPECT_EQ(shop.refusal(ticketStatus("s2", "A", "cooking")), "TICKET_BACKWARDS");
  // Asking again for the status the ticket already has is refused too, so each change must go
  // strictly forward.
  EXPECT_EQ(shop.refusal(ticketStatus("s2", "A", "ready")), "TICKET_BACKWARDS");
  // A status name the engine does not know gets the same code, not a separate one.
  EXPECT_EQ(shop.refusal(ticketStatus("s2", "A", "eaten")), "TICKET_BACKWARDS");
  shop.post(ticketStatus("s3", "A", "served"));
  EXPECT_EQ(busy(shop), std::vector<std::string>{"1"}) << "served without a sale keeps its table";
  shop.post(ticketStatus("s4", "A", "cancelled"));
  EXPECT_TRUE(busy(shop).empty());
  // Once cancelled, the ticket is closed: any further status change names it as closed, while an
  // unknown id gives a different code.
  EXPECT_EQ(shop.refusal(ticketStatus("s5", "A", "cancelled")), "TICKET_CLOSED: A");
  EXPECT_EQ(shop.refusal(ticketStatus("s5", "Z", "ready")), "TICKET_NOT_FOUND: Z");
}

TEST(Tickets, MoveChangesTheTable) {
  Shop shop = cornerShop();
  shop.post(dineIn("t1", "A", "1", item("tea", 1000)));
  shop.post(command("ticketMove", "m1", R"("ticketId":"A","table":" 7 ")"));
  EXPECT_EQ(busy(shop), std::vector<std::string>{"7"});
  // A blank table and a missing table are both refused with the code an opening uses, so a move
  // can never leave a dine ticket without a table.
  EXPECT_EQ(shop.refusal(command("ticketMove", "m2", R"("ticketId":"A","table":" ")")), "TICKET_NEEDS_TABLE");
  EXPECT_EQ(shop.refusal(command("ticketMove", "m2", R"("ticketId":"A")")), "TICKET_NEEDS_TABLE");
}

TEST(Tickets, SplitTakesPartOfALineToANewTicketAtTheSameTableAndStatus) {
  Shop shop = cornerShop();
  shop.post(dineIn("t1", "A", "5", item("tea", 3000) + "," + item("pen", 1000)));
  shop.post(ticketStatus("s1", "A", "cooking"));
  // take(index, qty) names a source line by its position and the amount to move in the same
  // thousandths as qty.
  shop.post(command("ticketSplit", "p1", R"("by":"waiter-2","ticketId":"A","newId":"B","take":[)" + take(0, 1000) + "]"));
  EXPECT_EQ(ticketShown(shop, "A"),
            R"({"date":"2026-03-02","id":"A","kind":"dine","lines":[{"qty":2000,"sku":"tea"},{"qty":1000,"sku":"pen"}],)"
            R"("status":"cooking","table":"5"})");
  EXPECT_EQ(ticketShown(shop, "B"),
            R"({"by":"waiter-2","date":"2026-03-02","id":"B","kind":"dine","lines":[{"qty":1000,"sku":"tea"}],)"
            R"("status":"cooking","table":"5"})");
}

TEST(Tickets, SplitThatTakesAWholeLineRemovesItFromTheSource) {
  Shop shop = cornerShop();
  shop.post(dineIn("t1", "A", "5", item("tea", 3000) + "," + item("pen", 1000)));
  shop.post(split("p1", "A", "B", take(1, 1000)));
  EXPECT_EQ(eventMember(ticketShown(shop, "A"), "lines"), R"([{"qty":3000,"sku":"tea"}])");
  EXPECT_EQ(eventMember(ticketShown(shop, "B"), "lines"), R"([{"qty":1000,"sku":"pen"}])");
  shop.post(dineIn("t2", "C", "6", item("tea", 3000) + "," + item("pen", 1000)));
  // D's lines come in the order the takes are listed (pen first), not in the source's order. Tea
  // 3000 minus 2000 leaves 1000 on C.
  shop.post(split("p2", "C", "D", take(1, 1000) + "," + take(0, 2000)));
  EXPECT_EQ(eventMember(ticketShown(shop, "C"), "lines"), R"([{"qty":1000,"sku":"tea"}])");
  EXPECT_EQ(eventMember(ticketShown(shop, "D"), "lines"), R"([{"qty":1000,"sku":"pen"},{"qty":2000,"sku":"tea"}])");
}

// A split must leave the source with something. Taking every line whole, in either order, is
// BAD_SPLIT, and so is splitting C's only line of 1000 entirely. The same line taken twice, an
// index outside the lines, or more than the line holds also give BAD_SPLIT. A zero quantity is
// checked separately as NOT_POSITIVE.
TEST(Tickets, SplitRefusals) {
  Shop shop = cornerShop();
  shop.post(dineIn("t1", "A", "5", item("tea", 3000) + "," + item("pen", 1000)));
  shop.post(dineIn("t2", "C", "6", item("tea", 1000)));
  const std::pair<std::string, const char*> cases[] = {
      {split("x", "A", "B", take(0, 3000) + "," + take(1, 1000)), "BAD_SPLIT"},
      {split("x", "A", "B", take(1, 1000) + "," + take(0, 3000)), "BAD_SPLIT"},
      {split("x", "A", "B", take(0, 1000) + "," + take(0, 1000)), "BAD_SPLIT"},
      {split("x", "A", "B", take(2, 1000)), "BAD_SPLIT"},
      {split("x", "A", "B", take(-1, 1000)), "BAD_SPLIT"},
      {split("x", "A", "B", take(0, 3001)), "BAD_SPLIT"},
      {split("x", "A", "B", take(0, 0)), "NOT_POSITIVE: qty must be positive"},
      {split("x", "A", "C", take(0, 1000)), "BAD_TICKET"},
      {split("x", "A", "", take(0, 1000)), "BAD_TICKET"},
      {split("x", "A", "B", ""), "BAD_TICKET"},
      {split("x", "Z", "B", take(0, 1000)), "TICKET_NOT_FOUND: Z"},
      {split("x", "C", "B", take(0, 1000)), "BAD_SPLIT"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
  // refusal gives "ok" when the command is accepted. 2999 of 3000 leaves a single unit, which is
  // enough.
  EXPECT_EQ(shop.refusal(split("x", "A", "B", take(0, 2999) + "," + take(1, 1000))), "ok")
      << "every line but one unit less leaves something behind";
}

// Merging A into B appends A's lines after B's own. A stays with no lines and a cancelled status,
// which frees table 1.
TEST(Tickets, MergeMovesTheLinesAndFreesTheSourceTable) {
  Shop shop = cornerShop();
  shop.post(dineIn("t1", "A", "1", item("tea", 1000)));
  shop.post(dineIn("t2", "B", "2", item("pen", 2000)));
  shop.post(merge("g1", "A", "B"));
  EXPECT_EQ(busy(shop), std::vector<std::string>{"2"});
  EXPECT_EQ(eventMember(ticketShown(shop, "A"), "lines"), "[]");
  EXPECT_EQ(eventMember(ticketShown(shop, "A"), "status"), "\"cancelled\"");
  EXPECT_EQ(eventMember(ticketShown(shop, "B"), "lines"), R"([{"qty":2000,"sku":"pen"},{"qty":1000,"sku":"tea"}])");

  shop.post(dineIn("t3", "C", "3", item("tea", 1000)));
  EXPECT_EQ(shop.refusal(merge("x", "C", "C")), "BAD_MERGE");
  EXPECT_EQ(shop.refusal(merge("x", "C", "Z")), "BAD_MERGE");
  EXPECT_EQ(shop.refusal(merge("x", "C", "A")), "BAD_MERGE") << "into a cancelled ticket";
  // Faults on the target side (itself, unknown, or cancelled) all give BAD_MERGE. A closed source
  // instead gives TICKET_CLOSED with its id.
  EXPECT_EQ(shop.refusal(merge("x", "A", "C")), "TICKET_CLOSED: A");
}

// A sale carrying ticketId settles that ticket: it frees the table, records the sale's op id as
// saleOpId and marks the ticket served.
TEST(Tickets, ASaleSettlesItsTicketOnce) {
  Shop shop = cornerShop();
  shop.post(dineIn("t1", "A", "1", item("tea", 1000)));
  shop.post(dineIn("t2", "B", "2", item("pen", 1000)));
  shop.post(sale("s1", line("tea", 1000, 1500), R"("ticketId":"A",)" + cash(1500)));
  EXPECT_EQ(busy(shop), std::vector<std::string>{"2"});
  EXPECT_EQ(eventMember(ticketShown(shop, "A"), "saleOpId"), "\"s1\"");
  EXPECT_EQ(eventMember(ticketShown(shop, "A"), "status"), "\"served\"");
  EXPECT_EQ(shop.refusal(sale("s2", line("tea", 1000, 1500), R"("ticketId":"A",)" + cash(1500))), "TICKET_CLOSED: A");
  EXPECT_EQ(shop.refusal(sale("s2", line("tea", 1000, 1500), R"("ticketId":"Z",)" + cash(1500))), "TICKET_NOT_FOUND: Z");
  // A settled ticket counts as closed even though its status reads served. An unsettled served
  // ticket could still be cancelled, as StatusMovesOnlyForward shows.
  EXPECT_EQ(shop.refusal(ticketStatus("x", "A", "cancelled")), "TICKET_CLOSED: A");
  EXPECT_EQ(shop.refusal(merge("x", "B", "A")), "BAD_MERGE");
  shop.post(ticketStatus("c1", "B", "cancelled"));
  // A cancelled ticket cannot be settled by a sale either.
  EXPECT_EQ(shop.refusal(sale("s2", line("pen", 1000, 1500), R"("ticketId":"B",)" + cash(1500))), "TICKET_CLOSED: B");
}

}  // namespace
}  // namespace qv
