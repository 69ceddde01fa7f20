/*
 * Tests the purchase approval flow through a test shop. Approval rules pick a chain of approvers
 * for each purchase request by its total, and approvers sign in turn. Suppliers quote against a
 * request, an approved request gets one purchase order, and purchases received on that order are
 * held to it. The small builders below write each command's JSON text, so a test reads as a list
 * of posts and refusal codes. Each test starts from approvalShop, later fixtures build on it step
 * by step, and the last two tests replay the resulting log and alter its sealed facts.
 */
#include "engine/purchasing/approvals.h"

#include <gtest/gtest.h>

#include "engine/tests/catalogue_fixture.h"

namespace qv {
namespace {

using testing::command;
using testing::errorOf;
using testing::eventMember;
using testing::JsonValue;
using testing::Shop;
using testing::upsert;

// Inserts a "by" member just after the first character, so the command text must open with its
// brace; the inserted text ends in a comma, so at least one member must follow it.
std::string by(std::string_view who, std::string cmd) {
  return cmd.insert(1, R"("by":")" + std::string(who) + "\",");
}

// Every rule built here is of kind "purchase"; `chain` is spliced in as raw JSON, so callers pass
// an array text such as ["A","owner"].
std::string rule(std::string_view opId, std::string_view id, int64_t min, std::string_view chain, bool active = true) {
  return command("approvalRule", opId,
                 R"("rule":{"id":")" + std::string(id) + R"(","kind":"purchase","min":)" + std::to_string(min) +
                     R"(,"chain":)" + std::string(chain) + R"(,"active":)" + (active ? "true" : "false") + "}");
}

// Tea 10 units at 500 a unit: total 5000.
std::string request(std::string_view opId, std::string_view id, std::string_view lines = R"([{"sku":"tea","qty":10000,"unitCost":500}])") {
  // The reason is sent with spaces around it; the request list hands it back trimmed, as the quote
  // test checks.
  return command("purchaseRequest", opId,
                 R"("request":{"id":")" + std::string(id) + R"(","loc":"shop","reason":" shelf empty ","lines":)" +
                     std::string(lines) + "}");
}

std::string approve(std::string_view opId, std::string_view who, std::string_view target, bool ok,
                    std::string_view reason = "") {
  // The default empty reason is enough to approve, but a rejection with a blank reason is refused
  // with REJECT_NEEDS_REASON.
  return by(who, command("approve", opId,
                         R"("target":")" + std::string(target) + R"(","ok":)" + (ok ? "true" : "false") +
                             R"(,"reason":")" + std::string(reason) + "\""));
}

std::string quote(std::string_view opId, std::string_view requestId, std::string_view supplier, int64_t unitCost) {
  // Quotes only a tea line, so against a request that also holds pen it is refused with
  // QUOTE_MISSING_LINE.
  return command("supplierQuote", opId,
                 R"("requestId":")" + std::string(requestId) + R"(","supplierId":")" + std::string(supplier) +
                     R"(","lines":[{"sku":"tea","unitCost":)" + std::to_string(unitCost) + "}]");
}

// The supplier defaults to S1, as in receipt, so an order and its receipts match unless a test
// names another.
std::string order(std::string_view opId, std::string_view poId, std::string_view requestId,
                  std::string_view supplier = "S1") {
  return command("purchaseOrder", opId,
                 R"("poId":")" + std::string(poId) + R"(","requestId":")" + std::string(requestId) +
                     R"(","supplierId":")" + std::string(supplier) + "\"");
}

std::string receipt(std::string_view opId, std::string_view poId, std::string_view line,
                    std::string_view supplier = "S1") {
  // Tax is fixed at 0 and the line texts are joined into the array as given, so a test can pass
  // two lines separated by a comma.
  return command("purchase", opId,
                 R"("loc":"shop","taxRateBp":0,"poId":")" + std::string(poId) + R"(","supplierId":")" +
                     std::string(supplier) + R"(","lines":[)" + std::string(line) + "]");
}

// The request's state as canonical text; a decided request shows no "next" member.
std::string stateOf(const Shop& shop, std::string_view id) { return requestState(shop.engine.state(), id); }

Shop approvalShop() {
  Shop shop;
  // Tea has a box pack of 12 base units, which the receipt cost test values per base unit.
  shop.post(upsert("p-tea", R"({"sku":"tea","name":"Tea","price":900,"units":[{"id":"box","name":"Box","factor":12,"price":9000}]})"));
  shop.post(upsert("p-pen", R"({"sku":"pen","name":"Pen","price":300})"));
  // Each member gets its own 64-character code hash, since two active members may not share one.
  for (std::string_view id : {"A", "B"})
    shop.post(command("staffUpsert", "st-" + std::string(id),
                      R"("staff":{"id":")" + std::string(id) + R"(","name":"N","role":"manager","codeHash":")" +
                          std::string(64, id == "A" ? 'a' : 'b') + "\"}"));
  return shop;
}

// The request totals 10 tea at 500 = 5000. Rules at 0 and 4000 cover it and the one at 9000 does
// not; of the two at 4000, r4000 was posted first, so its chain of A then owner is used.
TEST(Approval, TheRuleWithTheHighestCoveredMinimumDecidesTheChain) {
  Shop shop = approvalShop();
  shop.post(rule("r0", "r0", 0, R"(["owner"])"));
  shop.post(rule("r1", "r4000", 4000, R"(["A","owner"])"));
  shop.post(rule("r2", "r4000b", 4000, R"(["B"])"));  // equal minimum: the earlier rule wins
  shop.post(rule("r3", "r9000", 9000, R"(["B"])"));   // does not cover 5000
  shop.post(request("q1", "REQ-1"));
  EXPECT_EQ(stateOf(shop, "REQ-1"), R"({"chain":["A","owner"],"next":"A","state":"waiting"})");
  // The owner is in the chain but is not next, so signing before A is refused.
  EXPECT_EQ(shop.refusal(approve("x", "owner", "REQ-1", true)), "NOT_YOUR_TURN");
  EXPECT_EQ(shop.refusal(approve("x", "A", "REQ-1", false, "  ")), "REJECT_NEEDS_REASON");
  shop.post(approve("a1", "A", "REQ-1", true));
  EXPECT_EQ(stateOf(shop, "REQ-1"), R"({"chain":["A","owner"],"next":"owner","state":"waiting"})");
  shop.post(approve("a2", "owner", "REQ-1", true));
  // Once the last approver signs, the state lists no next approver.
  EXPECT_EQ(stateOf(shop, "REQ-1"), R"({"chain":["A","owner"],"state":"approved"})");
  EXPECT_EQ(shop.refusal(approve("x", "owner", "REQ-1", true)), "REQUEST_NOT_WAITING");

  shop.post(request("q2", "REQ-2"));
  // A rejection by the first approver ends the request at once; the owner is never asked.
  shop.post(approve("a3", "A", "REQ-2", false, " too dear "));
  EXPECT_EQ(stateOf(shop, "REQ-2"), R"({"chain":["A","owner"],"state":"rejected"})");
  EXPECT_EQ(shop.refusal(approve("x", "owner", "REQ-2", true)), "REQUEST_NOT_WAITING");
  EXPECT_EQ(shop.refusal(approve("x", "owner", "REQ-9", true)), "REQUEST_NOT_FOUND: REQ-9");
  // The query refuses an unknown id in the same words as the command.
  EXPECT_EQ(errorOf([&] { stateOf(shop, "REQ-9"); }), "REQUEST_NOT_FOUND: REQ-9");
}

TEST(Approval, ARuleChangedMidwayStillWaitsForEveryCurrentApprover) {
  Shop shop = approvalShop();
  // All five rules in this test share the id r0, so each one replaces the one before it.
  shop.post(rule("r1", "r0", 0, R"(["A","B"])"));
  shop.post(request("q1", "REQ-1"));
  shop.post(approve("a1", "A", "REQ-1", true));
  // One step is booked; a chain of one must not count it as B's.
  shop.post(rule("r2", "r0", 0, R"(["B"])"));
  EXPECT_EQ(stateOf(shop, "REQ-1"), R"({"chain":["B"],"next":"B","state":"waiting"})");
  shop.post(rule("r3", "r0", 0, R"(["B","A"])"));
  // A's booked step is matched to A, not to the first place in the chain, so with B then A the
  // request still waits on B; once B signs, both approvers are satisfied.
  EXPECT_EQ(stateOf(shop, "REQ-1"), R"({"chain":["B","A"],"next":"B","state":"waiting"})");
  shop.post(approve("a2", "B", "REQ-1", true));
  EXPECT_EQ(stateOf(shop, "REQ-1"), R"({"chain":["B","A"],"state":"approved"})");
  // An inactive rule counts for nothing.
  shop.post(rule("r4", "r0", 0, R"(["owner"])", false));
  shop.post(request("q2", "REQ-2"));
  // With the only rule inactive, the chain is empty and the request is approved as soon as it is
  // made.
  EXPECT_EQ(stateOf(shop, "REQ-2"), R"({"chain":[],"state":"approved"})");
}

TEST(Approval, RulesAndRequestsRefuseBadForms) {
  Shop shop = approvalShop();
  shop.post(request("q1", "REQ-1"));
  // Rules: no rule object, an empty id, a kind other than purchase, an empty chain, an unknown
  // approver, an approver listed twice, a negative minimum. Requests: no request object, an empty
  // id, an id already used, no lines, an unknown sku, zero qty, a negative unit cost.
  const std::pair<std::string, const char*> cases[] = {
      {command("approvalRule", "x", R"("id":"r")"), "BAD_RULE"},
      {rule("x", "", 0, R"(["owner"])"), "BAD_RULE"},
      {command("approvalRule", "x", R"("rule":{"id":"r","kind":"sale","min":0,"chain":["owner"]})"), "BAD_RULE"},
      {rule("x", "r", 0, "[]"), "BAD_RULE"},
      {rule("x", "r", 0, R"(["C"])"), "BAD_RULE"},
      {rule("x", "r", 0, R"(["A","owner","A"])"), "BAD_RULE"},
      {rule("x", "r", -1, R"(["A"])"), "NEGATIVE: min must not be negative"},
      {command("purchaseRequest", "x", R"("id":"REQ-2")"), "BAD_REQUEST"},
      {request("x", ""), "BAD_REQUEST"},
      {request("x", "REQ-1"), "BAD_REQUEST"},
      {request("x", "REQ-2", "[]"), "BAD_REQUEST"},
      {request("x", "REQ-2", R"([{"sku":"ink","qty":1,"unitCost":1}])"), "UNKNOWN_PRODUCT: ink"},
      {request("x", "REQ-2", R"([{"sku":"tea","qty":0,"unitCost":1}])"), "NOT_POSITIVE: qty must be positive"},
      {request("x", "REQ-2", R"([{"sku":"tea","qty":1,"unitCost":-1}])"), "NEGATIVE: unitCost must not be negative"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

TEST(SupplierQuote, ASupplierKeepsOneQuoteAndTheyAreListedCheapestFirst) {
  Shop shop = approvalShop();
  // Quantities are thousandths of a base unit, so this request is 10 tea at 500 plus 1 pen at 0.
  shop.post(request("q1", "REQ-1", R"([{"sku":"tea","qty":10000,"unitCost":500},{"sku":"pen","qty":1000,"unitCost":0}])"));
  auto twoLines = [](std::string_view opId, std::string_view supplier, int64_t teaCost, std::string_view more = "") {
    return command("supplierQuote", opId,
                   R"("requestId":"REQ-1","supplierId":")" + std::string(supplier) +
                       R"(","lines":[{"sku":"pen","unitCost":7},{"sku":"tea","unitCost":)" + std::to_string(teaCost) +
                       "}]" + std::string(more));
  };
  shop.post(twoLines("k1", "S1", 480));
  // The supplier id is trimmed to S2, and the optional days member is kept.
  shop.post(twoLines("k2", " S2 ", 470, R"(,"days":3)"));
  shop.post(twoLines("k3", "S1", 460));  // replaces S1's first quote
  JsonValue listed(requestList(shop.engine.state()));
  const Json& quotes = (*listed)[0]["quotes"];
  ASSERT_EQ(quotes.Size(), 2u);
  // The totals are 10 x 460 + 1 x 7 = 4607 and 10 x 470 + 1 x 7 = 4707, so S1 comes first; lines
  // follow the request's order, tea then pen, not the quote's order.
  EXPECT_EQ(canonicalJson(quotes[0]), R"({"lines":[{"sku":"tea","unitCost":460},{"sku":"pen","unitCost":7}],"supplierId":"S1","total":4607})");
  EXPECT_EQ(canonicalJson(quotes[1]), R"({"days":3,"lines":[{"sku":"tea","unitCost":470},{"sku":"pen","unitCost":7}],"supplierId":"S2","total":4707})");
  EXPECT_EQ(canonicalJson((*listed)[0]["reason"]), R"("shelf empty")");

  const std::pair<std::string, const char*> cases[] = {
      {quote("x", "REQ-9", "S1", 1), "REQUEST_NOT_FOUND: REQ-9"},
      {quote("x", "REQ-1", " ", 1), "QUOTE_NEEDS_SUPPLIER"},
      {quote("x", "REQ-1", "S1", 1), "QUOTE_MISSING_LINE: pen"},
      {twoLines("x", "S1", -1), "NEGATIVE: unitCost must not be negative"},
      {twoLines("x", "S1", 1, R"(,"days":-1)"), "NEGATIVE: days must not be negative"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

TEST(PurchaseOrder, OnlyAnApprovedRequestGetsOneOrder) {
  Shop shop = approvalShop();
  // REQ-1's 5000 passes the 4000 rule and waits on A, while REQ-2's total of 100 falls below it
  // and is approved at once.
  shop.post(rule("r1", "r4000", 4000, R"(["A"])"));
  shop.post(request("q1", "REQ-1"));
  shop.post(request("q2", "REQ-2", R"([{"sku":"pen","qty":1000,"unitCost":100}])"));  // below every rule
  const std::pair<std::string, const char*> cases[] = {
      {order("x", "", "REQ-2"), "BAD_PO"},
      {order("x", "PO-1", "REQ-9"), "REQUEST_NOT_FOUND: REQ-9"},
      {order("x", "PO-1", "REQ-1"), "REQUEST_NOT_APPROVED"},
      {order("x", "PO-1", "REQ-2", " "), "PO_NEEDS_SUPPLIER"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
  shop.post(order("o1", "PO-1", "REQ-2"));
  // A po id already in use is refused as a bad form, and a request that already has an order
  // cannot be ordered again.
  EXPECT_EQ(shop.refusal(order("x", "PO-1", "REQ-1")), "BAD_PO");
  EXPECT_EQ(shop.refusal(order("x", "PO-2", "REQ-2")), "REQUEST_ORDERED");
  // An order with nothing received yet lists an empty received object.
  EXPECT_EQ(purchaseOrderList(shop.engine.state()), R"([{"poId":"PO-1","received":{},"requestId":"REQ-2","supplierId":"S1"}])");
}

// REQ-1 for 10 tea at 500 a unit, approved at once, ordered from S1 as PO-1.
Shop orderedTea() {
  Shop shop = approvalShop();
  shop.post(request("q1", "REQ-1"));
  shop.post(order("o1", "PO-1", "REQ-1"));
  return shop;
}

TEST(OrderReceipt, ReceivingIsHeldToTheRequestedQuantityAcrossDeliveries) {
  Shop shop = orderedTea();
  shop.post(receipt("b1", "PO-1", R"({"sku":"tea","qty":6000,"unitCost":500})"));
  // 6000 already received plus 5000 would pass the 10000 ordered.
  EXPECT_EQ(shop.refusal(receipt("x", "PO-1", R"({"sku":"tea","qty":5000,"unitCost":500})")), "MORE_THAN_ORDERED: tea");
  // Two lines of one sku count together.
  EXPECT_EQ(shop.refusal(receipt("x", "PO-1", R"({"sku":"tea","qty":3000,"unitCost":500},{"sku":"tea","qty":2000,"unitCost":500})")),
            "MORE_THAN_ORDERED: tea");
  // 4000 more brings the total to exactly 10000, which is allowed.
  shop.post(receipt("b2", "PO-1", R"({"sku":"tea","qty":4000,"unitCost":500})"));
  EXPECT_EQ(purchaseOrderList(shop.engine.state()), R"([{"poId":"PO-1","received":{"tea":10000},"requestId":"REQ-1","supplierId":"S1"}])");
  const std::pair<std::string, const char*> cases[] = {
      {receipt("x", "PO-9", R"({"sku":"tea","qty":1,"unitCost":1})"), "PO_NOT_FOUND: PO-9"},
      {receipt("x", "PO-1", R"({"sku":"tea","qty":1,"unitCost":1})", "S2"), "PO_OTHER_SUPPLIER"},
      {receipt("x", "PO-1", R"({"sku":"pen","qty":1,"unitCost":1})"), "NOT_ON_PO: pen"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

TEST(OrderReceipt, CostDifferenceComparesBothCostsPerBaseUnit) {
  Shop shop = orderedTea();
  // A box of 12 at 6600 is 550 a unit: 50 above the agreed 500.
  auto event = shop.post(receipt("b1", "PO-1", R"({"sku":"tea","qty":500,"unitCost":6600,"unit":"box"})")).event;
  // Half a box, 500 thousandths of a pack, is 500 x 12 = 6000 thousandths of a base unit, as the
  // receipt facts show.
  EXPECT_NE(eventMember(event, "meta").find(R"({"poReceipt":{"lines":[{"costDiff":50,"qty":6000,"sku":"tea"}],"poId":"PO-1"})"),
            std::string::npos);
  // The order supplier's quote, once given, is what was agreed.
  shop.post(quote("k1", "REQ-1", "S1", 560));
  shop.post(quote("k2", "REQ-1", "S2", 400));
  // 540 is compared with S1's quote of 560, giving -20; neither S2's lower quote nor the request's
  // 500 is used, since S2 is not the order's supplier.
  event = shop.post(receipt("b2", "PO-1", R"({"sku":"tea","qty":1000,"unitCost":540})")).event;
  EXPECT_NE(eventMember(event, "meta").find(R"({"costDiff":-20,"qty":1000,"sku":"tea"})"), std::string::npos);
}

// Posts at least one event of each approval type, numbered by their place in the log, for the
// replay and forgery tests.
Shop everyApprovalType() {
  Shop shop = orderedTea();  // events 0-5
  shop.post(rule("r1", "r0", 0, R"(["A","owner"])"));          // 6
  shop.post(request("q2", "REQ-2"));                            // 7
  shop.post(approve("a1", "A", "REQ-2", true));                 // 8
  shop.post(quote("k1", "REQ-2", "S1", 480));                   // 9
  shop.post(approve("a2", "owner", "REQ-2", true));             // 10
  shop.post(order("o2", "PO-2", "REQ-2"));                      // 11
  shop.post(receipt("b1", "PO-2", R"({"sku":"tea","qty":4000,"unitCost":500})"));  // 12
  shop.post(request("q3", "REQ-3"));                            // 13
  return shop;
}

TEST(ApprovalReplay, GivesTheSameStateAndAnEmptyAudit) {
  Shop shop = everyApprovalType();
  // Rebuilds an engine from the exported events alone; an equal snapshot, equal lists and an empty
  // audit show that the replay reached the same state.
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(shop.eventsJson()));
  EXPECT_EQ(replayed.snapshot(), shop.engine.snapshot());
  EXPECT_EQ(requestList(replayed.state()), requestList(shop.engine.state()));
  EXPECT_EQ(purchaseOrderList(replayed.state()), purchaseOrderList(shop.engine.state()));
  // The replayed request keeps who signed each step and whether they approved.
  EXPECT_NE(requestList(replayed.state()).find(R"("steps":[{"by":"A","date":"2026-03-02","ok":true})"), std::string::npos);
  EXPECT_TRUE(replayed.audit().empty());
}

TEST(ApprovalReplay, ForgedFactsAreRefusedAsABrokenChain) {
  Shop shop = everyApprovalType();
  // Each entry changes one sealed event at the given log index and names the refusal the replay
  // must give. Event 7's total becomes 4999 while its lines still add to 5000, and event 11 names
  // REQ-1, which event 5 already ordered.
  testing::expectForgedFactsRefused(shop, {
      {6, [](Json& e, JsonAlloc& a) { e["meta"]["approvalRule"]["chain"].PushBack("Z", a); }, "bad meta.approvalRule"},
      {7, [](Json& e, JsonAlloc&) { e["meta"]["request"]["total"].SetInt64(4999); }, "bad meta.request"},
      {7, [](Json& e, JsonAlloc& a) { e["meta"]["request"]["id"].SetString("REQ-1", a); }, "bad meta.request"},
      {8, [](Json& e, JsonAlloc& a) { e["meta"]["approval"]["target"].SetString("REQ-9", a); }, "bad meta.approval"},
      {8, [](Json& e, JsonAlloc&) { e["meta"]["approval"]["ok"].SetBool(false); }, "bad meta.approval"},
      // Signed by the owner, whose turn comes after A's.
      {8, [](Json& e, JsonAlloc& a) { e["by"].SetString("owner", a); }, "bad meta.approval"},
      {8, [](Json& e, JsonAlloc&) { e.RemoveMember("by"); }, "bad meta.approval"},
      {9, [](Json& e, JsonAlloc&) { e["meta"]["supplierQuote"]["total"].SetInt64(1); }, "bad meta.supplierQuote"},
      {9, [](Json& e, JsonAlloc& a) { e["meta"]["supplierQuote"]["lines"][0]["sku"].SetString("pen", a); }, "bad meta.supplierQuote"},
      {5, [](Json& e, JsonAlloc& a) { e["meta"]["po"]["requestId"].SetString("REQ-9", a); }, "bad meta.po"},
      {11, [](Json& e, JsonAlloc& a) { e["meta"]["po"]["requestId"].SetString("REQ-1", a); }, "bad meta.po"},
      {12, [](Json& e, JsonAlloc&) { e["meta"]["poReceipt"]["lines"][0]["qty"].SetInt64(10001); }, "bad meta.poReceipt"},
      {12, [](Json& e, JsonAlloc& a) { e["meta"]["poReceipt"]["lines"][0]["sku"].SetString("pen", a); }, "bad meta.poReceipt"},
  });
}

}  // namespace
}  // namespace qv
