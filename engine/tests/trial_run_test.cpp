// A button's steps tried on a throwaway copy of the books.
#include "engine/log/trial_run.h"

#include <gtest/gtest.h>

#include "engine/tests/ledger_fixture.h"

namespace qv {
namespace {

using testing::Shop;

// "index:code" per step, "ok" for a passing one, then the overall verdict.
std::string tried(const Shop& shop, std::string_view steps, std::string_view currency = "EGP") {
  // The JsonValue temporary lives until the end of the full expression, so the parsed steps stay
  // valid for the whole trial. The currency varies by case, so amounts are read in that currency's
  // decimals.
  TrialOutcome outcome = trialRun(shop.engine, *testing::JsonValue(steps), {currency, "owner", "2026-03-02", 1700});
  std::string out;
  for (const TrialStep& s : outcome.steps) out += std::to_string(s.index) + ":" + (s.code.empty() ? "ok" : s.code) + " ";
  return out + (outcome.ok() ? "PASS" : "STOP");
}

// The capital posting is the shop's only entry. The later check of engine.size() against 1 relies
// on that. 50000 is 500.00 in the drawer.
Shop shopWithCash(int64_t cash) {
  Shop shop;
  shop.post(testing::capital("c1", "2026-03-01", cash));
  return shop;
}

// An empty step list gives no step results and stops. A sale line needs a non-empty sku. Message,
// navigation and remark steps pass without touching the books. A zero, non-numeric or missing
// amount is NO_AMOUNT.
TEST(TrialRun, StepsWithoutPostingAreJudgedByTheirForm) {
  Shop shop = shopWithCash(50000);
  struct Case {
    const char* steps;
    const char* expected;
  } cases[] = {
      {R"([])", "STOP"},
      {R"([{"k":"sale","lines":[{"name":"tea","qty":2,"sku":"T1"}]}])", "0:ok PASS"},
      {R"([{"k":"sale","lines":[{"name":"tea","qty":2,"sku":"T1"},{"name":"mystery","qty":1}]}])", "0:UNKNOWN_ITEM STOP"},
      {R"([{"k":"sale","lines":[{"name":"tea","qty":1,"sku":""}]}])", "0:UNKNOWN_ITEM STOP"},
      {R"([{"k":"whatsapp","text":"hi"},{"k":"goto","view":"sell"},{"k":"remark","text":"x"}])", "0:ok 1:ok 2:ok PASS"},
      {R"([{"k":"expense","category":"rent","amount":0,"from":"CASH:main"}])", "0:NO_AMOUNT STOP"},
      {R"([{"k":"expense","category":"rent","amount":"abc","from":"CASH:main"}])", "0:NO_AMOUNT STOP"},
      {R"([{"k":"transfer","from":"CASH:main","to":"BANK"}])", "0:NO_AMOUNT STOP"},
  };
  for (const auto& c : cases) EXPECT_EQ(tried(shop, c.steps), c.expected) << c.steps;
}

// Numbers and numeric strings are both read as amounts.
TEST(TrialRun, LaterStepsSeeEarlierOnesAndTheRealBooksStayUntouched) {
  Shop shop = shopWithCash(50000);
  std::string before = shop.engine.snapshot();
  // 300.00 twice from a drawer of 500.00: the second finds 200.00 left.
  EXPECT_EQ(tried(shop, R"([{"k":"expense","category":"rent","amount":300,"from":"CASH:main"},
                            {"k":"expense","category":"rent","amount":"300","from":"CASH:main"}])"),
            "0:ok 1:INSUFFICIENT_FUNDS STOP");
  // 120.50 + 379.50 drains exactly the 500.00 only because this trial starts again from the real
  // books. Had the earlier trial's 300.00 expense stayed, step 1 would find too little.
  EXPECT_EQ(tried(shop, R"([{"k":"transfer","from":"CASH:main","to":"BANK","amount":120.5},
                            {"k":"expense","category":"rent","amount":379.5,"from":"CASH:main"},
                            {"k":"transfer","from":"BANK","to":"BANK","amount":1}])"),
            "0:ok 1:ok 2:SAME_ACCOUNT STOP");
  // After both trials the books hold only the capital entry, and their snapshot is unchanged.
  EXPECT_EQ(shop.engine.size(), 1u);
  EXPECT_EQ(shop.engine.snapshot(), before);
  // Three decimals where the currency has them: 0.0005 is not an amount.
  EXPECT_EQ(tried(shop, R"([{"k":"expense","category":"rent","amount":"0.0005","from":"CASH:main"}])", "KWD"),
            "0:NO_AMOUNT STOP");
}

// The lock reaches past the day the trials run on, so even a 1.00 expense is refused on the copy
// just as it would be on the real books.
TEST(TrialRun, ThePeriodLockAndTheDrawersOfTheBooksHold) {
  Shop shop = shopWithCash(50000);
  shop.post(testing::lockThrough("l1", "2026-03-05", "2026-03-04"));
  EXPECT_EQ(tried(shop, R"([{"k":"expense","category":"rent","amount":1,"from":"CASH:main"}])"), "0:PERIOD_LOCKED STOP");
}

}  // namespace
}  // namespace qv
