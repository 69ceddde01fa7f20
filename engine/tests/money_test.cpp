// Money movements, opening balances, shifts, undo, locks, bank matches and
// recurring plans: what each posts, and every code the area raises.
#include "engine/money/money.h"

#include <gtest/gtest.h>

#include "engine/books/books.h"
#include "engine/tests/money_fixture.h"

namespace qv {
namespace {

using namespace testing;

// The lines member of a posted event as canonical text, for comparison with strings built from dr
// and cr.
std::string linesOf(const PostResult& r) { return eventMember(r.event, "lines"); }

// dr and cr write one ledger line with members in canonical order (account, credit, debit, then
// party only when given), so the expected text equals the event's text exactly.
std::string dr(std::string_view account, int64_t amount, std::string_view party = "") {
  return R"({"account":")" + std::string(account) + R"(","credit":0,"debit":)" + n(amount) +
         (party.empty() ? "" : R"(,"party":")" + std::string(party) + "\"") + "}";
}
std::string cr(std::string_view account, int64_t amount, std::string_view party = "") {
  return R"({"account":")" + std::string(account) + R"(","credit":)" + n(amount) + R"(,"debit":0)" +
         (party.empty() ? "" : R"(,"party":")" + std::string(party) + "\"") + "}";
}

// Each move debits where the money goes and credits where it came from. Inputs are trimmed: "
// power " becomes EXP:power and " C " becomes party C. Afterwards C owes 3000 - 1200 = 1800, and
// BANK holds 50000 - 2000 + 1200 = 49200.
TEST(MoneyMoves, EachPostsItsTwoLines) {
  Shop shop = moneyShop();
  const std::pair<std::string, std::string> cases[] = {
      {expense("e1", 700, "CASH:main", " power "), "[" + dr("EXP:power", 700) + "," + cr("CASH:main", 700) + "]"},
      {moneyTransfer("t1", "BANK", "WALLET", 2000), "[" + dr("WALLET", 2000) + "," + cr("BANK", 2000) + "]"},
      {receipt("r1", " C ", 1200, "BANK"), "[" + dr("BANK", 1200) + "," + cr("AR", 1200, "C") + "]"},
      {ownerDraw("d1", 300), "[" + dr("DRAWINGS", 300) + "," + cr("CASH:main", 300) + "]"},
  };
  for (const auto& [command, lines] : cases) EXPECT_EQ(linesOf(shop.post(command)), lines) << command;
  EXPECT_EQ(customerBalance(shop.engine.state(), "C"), 1800);
  EXPECT_EQ(balance(shop.engine.state(), "BANK"), 49200);
}

// A customer receipt looks only at that customer: another's credit does not
// make room for it.
TEST(MoneyMoves, ReceiptAboveWhatThisCustomerOwesIsRefused) {
  // D buys for 1000, pays 1000 and returns the goods, ending at -1000. A receipt may not exceed
  // that customer's own balance: 3001 against C's 3000 is refused, and so is 1 against D's -1000,
  // while exactly 3000 brings C to zero.
  Shop shop = moneyShop();
  shop.post(sale("d-sale", line("pen", 1000, 1000), R"("customerId":"D")"));
  shop.post(receipt("r0", "D", 1000));
  shop.post(saleReturn("d-back", "d-sale", returned(0, 1000)));
  EXPECT_EQ(customerBalance(shop.engine.state(), "D"), -1000);  // D holds a credit
  EXPECT_EQ(shop.refusal(receipt("x", "C", 3001)), "EXCEEDS_BALANCE: C");
  EXPECT_EQ(shop.refusal(receipt("x", "D", 1)), "EXCEEDS_BALANCE: D");
  shop.post(receipt("r1", "C", 3000));
  EXPECT_EQ(customerBalance(shop.engine.state(), "C"), 0);
}

// Money, customers and stock are debits in an opening, and suppliers are credits. EQUITY takes the
// balancing line on whichever side is short. In the first opening 5000 of debits face 7000 of
// credits, so EQUITY is debited 2000. In the second, AR 1000 plus stock valued at 1000 credit
// EQUITY 2000, which brings it back to 0.
TEST(Opening, EquityTakesTheDifferenceOnEitherSide) {
  Shop shop;
  auto opened = shop.post(command("opening", "o1",
                                  R"("money":[{"account":"CASH:main","amount":5000}],)"
                                  R"("suppliers":[{"id":"S1","amount":7000}])",
                                  "2026-01-01"));
  EXPECT_EQ(linesOf(opened), "[" + dr("CASH:main", 5000) + "," + cr("AP", 7000, "S1") + "," + dr("EQUITY", 2000) + "]");

  auto withStock = shop.post(command("opening", "o2",
                                     R"("customers":[{"id":"C","amount":1000}],)"
                                     R"("stock":[{"sku":"tea","loc":"shop","qty":2500,"unitCost":400}])",
                                     "2026-01-01"));
  EXPECT_EQ(linesOf(withStock),
            "[" + dr("AR", 1000, "C") + "," + dr("INVENTORY", 1000) + "," + cr("EQUITY", 2000) + "]");
  EXPECT_EQ(eventMember(withStock.event, "moves"), R"([{"loc":"shop","qty":2500,"sku":"tea","value":1000}])");
  EXPECT_EQ(supplierBalance(shop.engine.state(), "S1"), 7000);
  EXPECT_EQ(balance(shop.engine.state(), "EQUITY"), 0);
  EXPECT_TRUE(shop.engine.audit().empty());
}

// A shift's count is compared with the drawer's balance, and the difference goes to
// CASH_OVER_SHORT. At opening, 10000 is expected and 9500 counted, so 500 leaves CASH:main. At
// closing, 9500 is expected and 9700 counted, so 200 returns. A drawer that never had a shift
// reports unmanaged.
TEST(Shifts, BlindCountsPostTheDifferenceOpenly) {
  Shop shop;
  shop.post(capital("k", "2026-03-01", 10000));
  EXPECT_EQ(drawerState(shop.engine.state(), "CASH:main"), "unmanaged");
  auto opened = shop.post(openShift("o1", "S1", 9500));
  EXPECT_EQ(linesOf(opened), "[" + dr("CASH_OVER_SHORT", 500) + "," + cr("CASH:main", 500) + "]");
  EXPECT_EQ(eventMember(opened.event, "meta"),
            R"({"shift":{"action":"open","counted":9500,"drawer":"CASH:main","expected":10000,"id":"S1"}})");
  EXPECT_EQ(drawerState(shop.engine.state(), "CASH:main"), "open");
  EXPECT_EQ(linesOf(shop.post(closeShift("c1", "S1", 9700))),
            "[" + dr("CASH:main", 200) + "," + cr("CASH_OVER_SHORT", 200) + "]");
  EXPECT_EQ(drawerState(shop.engine.state(), "CASH:main"), "closed");
  EXPECT_EQ(balance(shop.engine.state(), "CASH:main"), 9700);
  // Counted exactly: no lines, and the shift still opens.
  EXPECT_EQ(linesOf(shop.post(openShift("o2", "S2", 9700))), "[]");
  EXPECT_EQ(shop.refusal(openShift("o3", "S3", 9700)), "SHIFT_ALREADY_OPEN: CASH:main");
}

// The closed drawer is a rule of every command's lines, sales included.
TEST(Shifts, AClosedDrawerRefusesCashButNotCard) {
  // The drawer count at the close matches its balance, so it closes with no difference.
  Shop shop = cornerShop();
  shop.post(openShift("o1", "S1", 100000));
  shop.post(closeShift("c1", "S1", 100000));
  EXPECT_EQ(shop.refusal(sale("cash", line("pen", 1000, 1500), cash(1500))), "SHIFT_CLOSED: CASH:main");
  EXPECT_EQ(shop.refusal(expense("e", 10)), "SHIFT_CLOSED: CASH:main");
  shop.post(sale("card", line("pen", 1000, 1500), cash(1500, "CARD")));
  // A card sale touches no drawer, so it passed while the drawer was closed. This opening counts
  // 99000 against 100000, posting 1000 short; the cash sale of 1500 then gives 100500.
  shop.post(openShift("o2", "S2", 99000));
  shop.post(sale("cash", line("pen", 1000, 1500), cash(1500)));
  EXPECT_EQ(balance(shop.engine.state(), "CASH:main"), 100500);
}

// A reverse posts the target's lines with debit and credit swapped and names the target in
// meta.reverses. An event is reversed at most once, and a reverse cannot itself be reversed.
// Undoing k2 is refused while WALLET holds only 1000 of its 5000; reversing t1 first returns the
// 4000.
TEST(Reverse, UndoesAMoneyMovementOnce) {
  Shop shop = moneyShop();
  shop.post(expense("e1", 700, "CASH:main", "rent", "2026-01-10"));
  shop.post(lockThrough("lock", "2026-01-31", "2026-01-31"));
  // The target's day is locked; the reverse's own day is not.
  auto undone = shop.post(reverse("u1", "e1"));
  EXPECT_EQ(linesOf(undone), "[" + cr("EXP:rent", 700) + "," + dr("CASH:main", 700) + "]");
  EXPECT_EQ(eventMember(undone.event, "meta"), R"({"reverses":"e1"})");
  EXPECT_EQ(balance(shop.engine.state(), "CASH:main"), 100000);
  EXPECT_TRUE(isReversed(shop.engine.state(), "e1"));
  EXPECT_FALSE(isReversed(shop.engine.state(), "u1"));
  EXPECT_EQ(shop.refusal(reverse("u2", "e1")), "ALREADY_REVERSED: e1");
  EXPECT_EQ(shop.refusal(reverse("u2", "u1")), "NOT_REVERSIBLE: reverse");
  // Capital whose cash has been spent cannot be taken back.
  shop.post(capital("k2", "2026-03-02", 5000, "WALLET"));
  shop.post(moneyTransfer("t1", "WALLET", "BANK", 4000));
  EXPECT_EQ(shop.refusal(reverse("u3", "k2")), "INSUFFICIENT_FUNDS: WALLET");
  shop.post(reverse("u4", "t1"));
  shop.post(reverse("u5", "k2"));
  EXPECT_EQ(balance(shop.engine.state(), "WALLET"), 0);
}

// Nothing is posted on or before the locked day, and a lock may not move back to an earlier day.
// Locking through the same day again is allowed. A lock past its own date gets a reason, a
// malformed day gets plain BAD_DATE, and the day after the lock posts normally.
TEST(Locks, NothingIsPostedOnOrBeforeTheLockedDay) {
  Shop shop = moneyShop();
  std::string sent = expense("late", 100, "CASH:main", "rent", "2026-01-20");
  shop.post(sent);
  shop.post(lockThrough("l1", "2026-02-01", "2026-01-31"));
  EXPECT_EQ(lockedThrough(shop.engine.state()), "2026-01-31");
  EXPECT_EQ(shop.refusal(expense("x", 100, "CASH:main", "rent", "2026-01-31")), "PERIOD_LOCKED");
  EXPECT_TRUE(shop.post(sent).duplicate);  // a resent command is answered, lock or not
  EXPECT_EQ(shop.refusal(lockThrough("l2", "2026-02-05", "2026-01-15")), "CANNOT_UNLOCK");
  shop.post(lockThrough("l3", "2026-02-05", "2026-01-31"));
  // A lock reaching past its own day would stop the shop selling until then.
  EXPECT_EQ(shop.refusal(lockThrough("l4", "2026-02-05", "2026-02-06")), "BAD_DATE: lock after its own day");
  EXPECT_EQ(shop.refusal(lockThrough("l4", "2026-02-05", "2026-2-06")), "BAD_DATE");
  shop.post(expense("ok", 100, "CASH:main", "rent", "2026-02-01"));
}

// Amounts are signed as the bank sees them: the fee paid out of BANK is -1500, and the transfer
// into BANK is +2000. The statement name is trimmed, and each matched opId maps to it; an opId
// that was never matched gives nullopt.
TEST(Reconcile, MatchesEachBankEntryOnceAtItsAmount) {
  Shop shop = moneyShop();
  shop.post(expense("fee", 1500, "BANK", "other"));
  shop.post(moneyTransfer("t1", "CASH:main", "BANK", 2000));
  auto matched = shop.post(reconcile("m1", match("fee", -1500) + "," + match("t1", 2000), " March "));
  EXPECT_EQ(
      eventMember(matched.event, "meta"),
      R"({"reconcile":{"account":"BANK","matches":[{"amount":-1500,"opId":"fee"},{"amount":2000,"opId":"t1"}],"statement":"March"}})");
  EXPECT_EQ(reconciledIn(shop.engine.state(), "fee"), "March");
  EXPECT_EQ(reconciledIn(shop.engine.state(), "cap"), std::nullopt);
}

// Saving a plan with an existing id replaces it whole. Nothing from the first version survives
// unless sent again, active is written as true when it is not given, and name is trimmed.
TEST(Recurring, APlanIsReplacedWholeBySaving) {
  Shop shop = moneyShop();
  shop.post(recurringSet("p1", R"({"id":"rent","name":" Rent ","kind":"expense","every":"month","day":28,)"
                               R"("amount":5000,"category":"rent","from":"2026-03-01","note":"shop"})"));
  EXPECT_EQ(
      recurringPlans(shop.engine.state()),
      std::vector<std::string>{R"({"active":true,"amount":5000,"category":"rent","day":28,"every":"month",)"
                               R"("from":"2026-03-01","id":"rent","kind":"expense","name":"Rent","note":"shop"})"});
  shop.post(recurringSet("p2", R"({"id":"rent","name":"Rent","kind":"sale","every":"week","day":7,"amount":1,)"
                               R"("customerId":"C","active":false})"));
  EXPECT_EQ(recurringPlans(shop.engine.state()),
            std::vector<std::string>{R"({"active":false,"amount":1,"customerId":"C","day":7,"every":"week",)"
                                     R"("id":"rent","kind":"sale","name":"Rent"})"});
}

// A shop where every refusal of the area can be reached: an open shift on
// the till, a closed one on the night drawer, an expense already undone, a
// bank fee already matched and January locked.
Shop shopForRefusals() {
  Shop shop = moneyShop();
  // CASH:till gets 1000, so opening T1 with a count of 1000 posts no difference and leaves the
  // till open.
  shop.post(capital("k-till", "2026-03-01", 1000, "CASH:till"));
  shop.post(openShift("o-till", "T1", 1000, "CASH:till"));
  // The night drawer opens and closes at zero, which marks shift id N1 as used and CASH:night as
  // closed.
  shop.post(openShift("o-night", "N1", 0, "CASH:night"));
  shop.post(closeShift("c-night", "N1", 0));
  shop.post(expense("e1", 100));
  shop.post(reverse("u1", "e1"));
  shop.post(expense("fee", 1500, "BANK", "other"));
  shop.post(reconcile("m1", match("fee", -1500)));
  // Locking only through January leaves the March dates used below free, so each row reaches its
  // own check.
  shop.post(lockThrough("lock", "2026-03-01", "2026-01-31"));
  return shop;
}

// Since no refusal changes the shop, every row meets the same state. Some codes are worth noting:
// e1 was paid from cash, so it is NOT_ON_ACCOUNT for BANK; cap-bank put 50000 in the bank, so a
// match of 5000 mismatches; and the same opId twice in one reconcile is already matched.
TEST(MoneyRefusals, EveryCodeInItsPlace) {
  Shop shop = shopForRefusals();
  const std::pair<std::string, std::string> cases[] = {
      {expense("x", 100, "AR"), "NOT_MONEY_ACCOUNT: AR"},
      {expense("x", 0), "NOT_POSITIVE: amount must be positive"},
      {expense("x", 100, "CASH:main", "  "), "NO_CATEGORY"},
      {expense("x", 100001), "INSUFFICIENT_FUNDS: CASH:main"},
      {expense("x", 100, "CASH:main", "rent", "2026-01-31"), "PERIOD_LOCKED"},
      {moneyTransfer("x", "BANK", "BANK", 1), "SAME_ACCOUNT: BANK"},
      {moneyTransfer("x", "BANK", "EXP:rent", 1), "NOT_MONEY_ACCOUNT: EXP:rent"},
      {receipt("x", "C", 3001), "EXCEEDS_BALANCE: C"},
      {ownerDraw("x", -5), "NOT_POSITIVE: amount must be positive"},
      {command("opening", "x", R"("money":[],"stock":[])"), "NO_LINES"},
      {command("opening", "x", R"("money":[{"account":"AR","amount":1}])"), "NOT_MONEY_ACCOUNT: AR"},
      {command("opening", "x", R"("stock":[{"sku":"a|b","loc":"shop","qty":1,"unitCost":1}])"), "BAD_PRODUCT: a|b"},
      {openShift("x", "S9", -1), "NEGATIVE: counted must not be negative"},
      {openShift("x", "S9", 0, "BANK"), "NOT_A_DRAWER: BANK"},
      {openShift("x", "", 0), "SHIFT_ID_USED"},
      {openShift("x", "N1", 0, "CASH:night"), "SHIFT_ID_USED: N1"},
      {openShift("x", "T2", 1000, "CASH:till"), "SHIFT_ALREADY_OPEN: CASH:till"},
      {closeShift("x", "N1", 0), "SHIFT_NOT_OPEN: N1"},
      {closeShift("x", "nope", 0), "SHIFT_NOT_OPEN: nope"},
      {moneyTransfer("x", "CASH:main", "CASH:night", 1), "SHIFT_CLOSED: CASH:night"},
      {reverse("x", "nope"), "TARGET_NOT_FOUND: nope"},
      {reverse("x", "credit-sale"), "NOT_REVERSIBLE: sale"},
      {reverse("x", "e1"), "ALREADY_REVERSED: e1"},
      {reverse("x", "fee", "  "), "REASON_REQUIRED"},
      {lockThrough("x", "2026-03-02", "March"), "BAD_DATE"},
      {lockThrough("x", "2026-03-02", "2026-01-30"), "CANNOT_UNLOCK"},
      {recurringSet("x",
                    R"({"id":"p","name":"P","kind":"expense","every":"month","day":29,"amount":1,"category":"r"})"),
       "BAD_RECURRING"},
      {recurringSet("x", R"({"id":"p","name":"P","kind":"expense","every":"week","day":8,"amount":1,"category":"r"})"),
       "BAD_RECURRING"},
      {recurringSet("x", R"({"id":"p","name":" ","kind":"expense","every":"week","day":1,"amount":1,"category":"r"})"),
       "BAD_RECURRING"},
      {recurringSet("x", R"({"name":"P","kind":"loan","every":"week","day":1,"amount":1})"), "BAD_RECURRING"},
      {recurringSet("x", R"({"id":"p","name":"P","kind":"expense","every":"week","day":1,"amount":0})"),
       "NOT_POSITIVE: amount must be positive"},
      {recurringSet("x", R"({"id":"p","name":"P","kind":"expense","every":"week","day":1,"amount":1})"), "NO_CATEGORY"},
      {recurringSet("x", R"({"id":"p","name":"P","kind":"sale","every":"month","day":1,"amount":1})"),
       "UNPAID_NO_CUSTOMER"},
      {reconcile("x", "", "March"), "BAD_RECONCILE"},
      {reconcile("x", match("k-till", 1000), " "), "BAD_RECONCILE"},
      {reconcile("x", match("e1", 100)), "NOT_ON_ACCOUNT: e1"},
      {reconcile("x", match("nope", 100)), "NOT_ON_ACCOUNT: nope"},
      {reconcile("x", match("cap-bank", 5000)), "AMOUNT_MISMATCH: cap-bank"},
      {reconcile("x", match("fee", -1500)), "ALREADY_MATCHED: fee"},
      {reconcile("x", match("cap-bank", 50000) + "," + match("cap-bank", 50000)), "ALREADY_MATCHED: cap-bank"},
  };
  size_t before = shop.engine.size();
  for (const auto& [command, refusal] : cases) EXPECT_EQ(shop.refusal(command), refusal) << command;
  // An unchanged size shows that none of the refused commands appended an event.
  EXPECT_EQ(shop.engine.size(), before);
}

}  // namespace
}  // namespace qv
