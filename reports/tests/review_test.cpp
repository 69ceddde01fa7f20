// The books reviewer and the owner's helpers, on shops posted through the
// engine and on logs sealed elsewhere (so any kind of event, on any day).
#include <gtest/gtest.h>

#include "engine/tests/money_fixture.h"
#include "engine/tests/sales_fixture.h"
#include "engine/tests/sealed_shop.h"
#include "reports/day_steps.h"
#include "reports/month_close.h"
#include "reports/review/books_advice.h"
#include "reports/review/review_books.h"

namespace qv::testing {
namespace {

// Every reviewBooks call and every posted command uses this one fixed day, so date rules such as
// expiry, overdue, this week and late return give the same result whatever day the suite runs.
constexpr std::string_view kToday = "2026-03-20";

// Only the day, the currency and the discount ceiling are set, and most tests keep the defaults.
// The currency changes only how amounts are written: the same 3500000 reads "35000.00" in EGP and
// "3500.000" in KWD, as the cash-high test shows.
std::vector<Finding> review(const LedgerEngine& engine, std::string_view currency = "EGP", int64_t maxDiscPct = 20) {
  ReviewOptions options;
  options.today = kToday;
  options.currency = currency;
  options.maxDiscPct = maxDiscPct;
  return reviewBooks(engine, options);
}

// Keeps the reviewer's own order among the matches. An empty result is how the tests show that a
// rule did not fire.
std::vector<Finding> ofRule(const std::vector<Finding>& all, std::string_view rule) {
  std::vector<Finding> out;
  for (const auto& f : all)
    if (f.rule == rule) out.push_back(f);
  return out;
}

// One expected finding: the rule id, its level ("red", "gold" or "info" in these tests) and the
// exact English text.
struct RuleCase {
  const char* rule;
  const char* level;
  const char* en;
};

// Each rule found exactly once, at its level, with its English text.
template <size_t N>
void expectOneFindingEach(const std::vector<Finding>& all, const RuleCase (&cases)[N]) {
  // ASSERT_EQ returns from this helper on the first rule that is missing or duplicated, so the
  // cases after it go unchecked in that run; the streamed rule id names the one that failed.
  for (const auto& c : cases) {
    auto found = ofRule(all, c.rule);
    ASSERT_EQ(found.size(), 1u) << c.rule;
    EXPECT_EQ(found[0].level, c.level) << c.rule;
    EXPECT_EQ(found[0].en, c.en) << c.rule;
  }
}

// The fix's command as the write gate would post it.
std::string posted(const FindingFix& fix, std::string_view opId) {
  // fix.cmd must begin with '{'. Inserting at index 1 puts opId and date first, so
  // {"price":4700,...} becomes {"opId":"fix-1","date":"2026-03-20","price":4700,...}.
  std::string cmd = fix.cmd;
  return cmd.insert(1, R"("opId":")" + std::string(opId) + R"(","date":")" + std::string(kToday) + "\",");
}

// Cost 3740 is above the price 3000. A quarter over cost is 3740 × 1.25 = 4675, which rounds up to
// the next step of 50, giving the 4700 in both the text and the command.
TEST(ReviewBooks, PriceUnderCostProposesAQuarterOverCostInStepsOfFifty) {
  Shop shop;
  shop.post(upsert("p-oil", R"({"sku":"oil","name":"Oil","price":3000})"));
  shop.post(stockCount("s-oil", "oil", "shop", 10000, R"(,"unitCost":3740)"));
  auto found = ofRule(review(shop.engine), "price-under-cost");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].level, "red");
  EXPECT_EQ(found[0].ar, "سعر «Oil» (30.00) أقل من تكلفته (37.40)");
  ASSERT_TRUE(found[0].fix);
  EXPECT_EQ(found[0].fix->en, "Set the price to 47.00");
  EXPECT_EQ(found[0].fix->cmd, R"({"price":4700,"sku":"oil","type":"priceChange"})");

  // Posting the proposed command and running reviewBooks again shows that the command alone clears
  // the finding.
  shop.post(posted(*found[0].fix, "fix-1"));
  EXPECT_TRUE(ofRule(review(shop.engine), "price-under-cost").empty());
}

TEST(ReviewBooks, CashOverTheCeilingProposesMovingAllButHalfOfIt) {
  Shop shop;
  shop.post(capital("cap", "2026-03-01", 6000000));
  // The command carries the same amount in minor units for both currencies; only the English text
  // changes with the currency's decimals.
  for (auto [currency, move] : {std::pair{"EGP", "35000.00"}, std::pair{"KWD", "3500.000"}}) {
    auto found = ofRule(review(shop.engine, currency), "cash-high");
    ASSERT_EQ(found.size(), 1u) << currency;
    EXPECT_EQ(found[0].fix->en, std::string("Move ") + move + " to the bank");
    EXPECT_EQ(found[0].fix->cmd, R"({"amount":3500000,"from":"CASH:main","to":"BANK","type":"moneyTransfer"})");
  }
  EXPECT_EQ(ofRule(review(shop.engine, "KWD"), "cash-high")[0].ar, "الدرج فيه 6000.000 — أأمن تحوّل جزء للبنك");

  // After the proposed transfer the drawer is back under its ceiling, so the rule stays quiet.
  shop.post(posted(*ofRule(review(shop.engine), "cash-high")[0].fix, "fix-1"));
  EXPECT_TRUE(ofRule(review(shop.engine), "cash-high").empty());
}

// A sale sealed elsewhere with its `meta.sale` lines.
void sealSale(SealedShop& shop, std::string_view date, int64_t gross, int64_t discount, int64_t net, int64_t cost) {
  shop.seal("sale", date,
            list({dr("CASH:main", gross - discount), cr("SALES", gross), dr("SALES_DISCOUNTS", discount),
                  dr("COGS", cost), cr("INVENTORY", cost)}),
            "[]",
            R"({"sale":{"lines":[{"cost":)" + std::to_string(cost) + R"(,"net":)" + std::to_string(net) +
                R"(,"qty":1000,"sku":"tea","tax":0}],"loc":"shop"}})");
}

TEST(ReviewBooks, BrokenSelfCheckComesFirstAsRed) {
  SealedShop shop;
  // Nothing has put cash in the drawer yet, so this expense drives CASH:main below zero, and the
  // chain self-check reports it.
  shop.expense("2026-03-10", "rent", 5000);  // a drawer that never held the cash
  sealSale(shop, "2026-03-11", 1000, 300, 700, 500);
  auto all = review(shop.engine);
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].rule, "chain");
  EXPECT_EQ(all[0].level, "red");
  EXPECT_EQ(ofRule(all, "chain").back().en, "The auditor found a difference: negative money CASH:main");
  // red ranks 0, gold 1, and every other level 2. The loop only checks that ranks never go down,
  // so findings are grouped by severity but free within a group.
  auto rank = [](const Finding& f) { return f.level == "red" ? 0 : f.level == "gold" ? 1 : 2; };
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(rank(all[i - 1]), rank(all[i])) << all[i].rule;
}

// The limit is 10%. Discount 150 on gross 1000 is 15% and is flagged. 100 on 1000 is exactly 10%
// and is not, so a discount equal to the limit passes.
TEST(ReviewBooks, DiscountAboveTheLimitIsFlaggedWithItsPercent) {
  SealedShop shop;
  shop.seal("capital", "2026-03-01", list({dr("CASH:main", 100000), cr("CAPITAL", 100000)}));
  sealSale(shop, "2026-03-10", 1000, 150, 850, 100);
  sealSale(shop, "2026-03-10", 1000, 100, 900, 100);
  auto found = ofRule(review(shop.engine, "EGP", 10), "big-discount");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].en, "15% discount on #2");
  EXPECT_EQ(found[0].ar, "خصم 15% على الفاتورة #2");
  // The capital is the first sealed event and this sale the second, which gives the "#2" in the
  // text and the id ev-2.
  EXPECT_EQ(found[0].opId, "ev-2");
}

// A tea shop with goods in stock and nothing wrong in its books.
Shop teaShop() {
  Shop shop;
  shop.post(capital("cap", "2026-03-01", 100000));
  shop.post(upsert("p-tea", R"({"sku":"tea","name":"Tea","price":1500})"));
  shop.post(stockCount("s-tea", "tea", "shop", 100000, R"(,"unitCost":1000)"));
  return shop;
}

// All three purchases match in supplier, sku, quantity and cost, so only the spacing in days
// decides.
TEST(ReviewBooks, SamePurchaseFromOneSupplierWithinThreeDays) {
  Shop shop = teaShop();
  auto purchase = [&shop](std::string_view opId, std::string_view date) {
    shop.post(command(
        "purchase", opId,
        R"("loc":"shop","taxRateBp":0,"supplierId":"sup-1","lines":[{"sku":"tea","qty":10000,"unitCost":5000}])",
        date));
  };
  purchase("b1", "2026-03-01");
  purchase("b2", "2026-03-04");  // three days on: flagged
  purchase("b3", "2026-03-08");  // four days after the last: not
  auto found = ofRule(review(shop.engine), "dup-purchase");
  ASSERT_EQ(found.size(), 1u);
  // teaShop holds #1 to #3, so b1 is #4 and b2 #5. The finding names and points at the later
  // purchase.
  EXPECT_EQ(found[0].en, "Purchase #5 looks like #4");
  EXPECT_EQ(found[0].opId, "b2");
}

TEST(ReviewBooks, EventRulesEachReachedOnce) {
  SealedShop shop;
  shop.seal("capital", "2026-03-01", list({dr("CASH:main", 1000000), cr("CAPITAL", 1000000)}));  // #1
  sealSale(shop, "2026-03-09", 1000, 0, 1000, 400);                                              // #2
  sealSale(shop, "2026-03-10", 1000, 0, 600, 700);                                               // #3, below cost
  shop.seal("capital", "2026-03-10", list({dr("CASH:main", 1), cr("CAPITAL", 1)}));              // #4
  // Four January expenses of 1000 each, dated the first through the fourth, set the usual amount
  // for the "power" category.
  for (int i = 0; i < 4; ++i) shop.expense("2026-01-0" + std::to_string(i + 1), "power", 1000);
  shop.expense("2026-03-12", "power", 9000);  // #9: 9000 against a mean of 2600

  // The ratio 9000 / 2600 ≈ 3.46 is written as 3x, so it is cut down, not rounded. Sale #2 has net
  // 1000 over cost 400 and is not flagged; #3 has net 600 under cost 700 and is.
  RuleCase cases[] = {
      {"below-cost", "gold", "\"tea\" sold below cost in #3"},
      {"odd-expense", "gold", "Expense #9 is 3x the usual"},
  };
  auto all = review(shop.engine);
  expectOneFindingEach(all, cases);
}

TEST(ReviewBooks, PerUserRulesCountEachUserApart) {
  Shop shop = teaShop();
  // Builds the ,"by":"<who>" suffix that tags a command with the user who gave it.
  auto by = [](std::string_view who) { return R"(,"by":")" + std::string(who) + "\""; };
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i);
    // Each of the five expenses is reversed at once by mona, so cash ends unchanged and only the
    // undo count grows.
    shop.post(expense("e" + n, 100, "CASH:main", "power", "2026-03-15"));
    shop.post(
        command("reverse", "u" + n, R"("targetOpId":"e)" + n + R"(","reason":"typo")" + by("mona"), "2026-03-15"));
  }
  int64_t held = 100000;
  // Each shift opens at the count the last one closed with, then closes 100 lower. Only the closes
  // are short: twice under mona (S1, S2) and once under ali (S3).
  for (std::string shift : {"S1", "S2", "S3"}) {
    std::string who = shift == "S3" ? "ali" : "mona";
    shop.post(
        command("openShift", "o-" + shift,
                R"("shiftId":")" + shift + R"(","drawer":"CASH:main","counted":)" + std::to_string(held) + by(who)));
    held -= 100;
    shop.post(command("closeShift", "c-" + shift,
                      R"("shiftId":")" + shift + R"(","counted":)" + std::to_string(held) + by(who)));
  }
  auto all = review(shop.engine);
  // ali's single short shift is not reported, so the rule needs more than one short shift by the
  // same user.
  ASSERT_EQ(ofRule(all, "drawer-short").size(), 1u);  // ali was short once only
  EXPECT_EQ(ofRule(all, "drawer-short")[0].ar, "الدرج نقص 2 مرات في ورديات mona");
  ASSERT_EQ(ofRule(all, "many-undo").size(), 1u);
  EXPECT_EQ(ofRule(all, "many-undo")[0].en, "5 undos and returns by mona this month");
}

TEST(ReviewBooks, ReturnLongAfterItsSale) {
  Shop shop = teaShop();
  // Both sales are returned on 03-10. From 02-10 that is 28 days, since February 2026 has 28 days;
  // from 03-01 it is 9 days, which is not flagged.
  shop.post(sale("s-old", line("tea", 2000, 1500), cash(3000), "2026-02-10"));
  shop.post(sale("s-new", line("tea", 2000, 1500), cash(3000), "2026-03-01"));
  for (auto [opId, saleOpId] : {std::pair{"r-old", "s-old"}, std::pair{"r-new", "s-new"}})
    shop.post(
        command("saleReturn", opId,
                R"("saleOpId":")" + std::string(saleOpId) + R"(","lines":[{"index":0,"qty":1000}],)" + refund(1500),
                "2026-03-10"));
  auto found = ofRule(review(shop.engine), "late-return");
  ASSERT_EQ(found.size(), 1u);
  // teaShop takes #1 to #3 and the two sales #4 and #5, so the first return is #6.
  EXPECT_EQ(found[0].ar, "مرتجع #6 بعد 28 يوم من البيع");
  EXPECT_EQ(found[0].opId, "r-old");
}

TEST(ReviewBooks, CleanShopHasNoFindings) {
  Shop shop = teaShop();
  // An ordinary cash sale of stocked goods at list price. Any rule that fires on plain trade
  // breaks this test.
  shop.post(sale("s1", line("tea", 1000, 1500), cash(1500), "2026-03-15"));
  EXPECT_TRUE(review(shop.engine).empty());
}

TEST(ReviewBooks, StockAndBooksRulesEachReachedOnce) {
  Shop shop = teaShop();
  // The expiry is before kToday and the counted 2500 is under reorderAt 5000, which fires both
  // expired and low-stock. The Arabic text shows 2500 as 2.5, so quantities are in thousandths.
  shop.post(upsert("p-milk", R"({"sku":"milk","name":"Milk","price":100,"expiry":"2026-03-01","reorderAt":5000})"));
  shop.post(stockCount("s-milk", "milk", "shop", 2500, R"(,"unitCost":50)"));
  // Prices 1550, 1650 and 1750 on three days in a row, all inside kToday's week.
  for (int day = 15; day <= 17; ++day)
    shop.post(command("priceChange", "pc" + std::to_string(day),
                      R"("sku":"tea","price":)" + std::to_string(day * 100 + 50), "2026-03-" + std::to_string(day)));
  // Three open-item sales under the sku "*open*" with the name Bag; the finding quotes the name,
  // not the sku.
  for (int i = 0; i < 3; ++i)
    shop.post(
        sale("q" + std::to_string(i), R"({"sku":"*open*","qty":1000,"unitPrice":1000,"name":"Bag"})", cash(1000)));
  // A credit sale of 1500 to C in January, more than two months before kToday and never paid.
  shop.post(sale("old-credit", line("tea", 1000, 1500), R"("customerId":"C")", "2026-01-01"));
  shop.post(capital("cap-bank", "2026-01-05", 50000, "BANK"));
  // The January reconcile matches only this 7000 line, which leaves the 50000 line as the one
  // unmatched bank line.
  shop.post(capital("cap-bank-matched", "2026-01-06", 7000, "BANK"));
  shop.post(command("reconcile", "rec-jan",
                    R"("account":"BANK","statement":"January","matches":[{"opId":"cap-bank-matched","amount":7000}])",
                    "2026-01-31"));
  // A 12-month asset bought in January needs a depreciation run each month after, and none is
  // posted for February.
  shop.post(command("assetBuy", "fridge",
                    R"("asset":{"id":"F","name":"Fridge","cost":12000,"lifeMonths":12},"supplierId":"S1")",
                    "2026-01-10"));
  shop.post(
      command("staffUpsert", "st",
              R"("staff":{"id":"st-a","name":"Mona","role":"cashier","codeHash":")" + std::string(64, 'a') + "\"}",
              "2026-01-02"));
  // Only January payroll is run, so February is reported as missing, not March.
  shop.post(command("payrollRun", "pay-jan",
                    R"("month":"2026-01","items":[{"staffId":"st-a","name":"Mona","gross":5000}])", "2026-01-31"));

  RuleCase cases[] = {
      {"expired", "red", "\"Milk\" expired and is still in stock"},
      {"overdue", "gold", "C owes money over two months late"},
      {"bank-unmatched", "info", "1 bank lines older than a month are not matched"},
      {"payroll-missing", "gold", "Payroll for 2026-02 has not been run"},
      {"depr-missing", "gold", "Depreciation for 2026-02 is missing"},
      {"quick-often", "info", "\"Bag\" sold 3 times as a quick item"},
      {"low-stock", "info", "\"Milk\" is running low"},
      {"price-churn", "info", "\"Tea\" price changed 3 times this week"},
  };
  auto all = review(shop.engine);
  expectOneFindingEach(all, cases);
  EXPECT_EQ(ofRule(all, "expired")[0].ar, "«Milk» صلاحيته خلصت 2026-03-01 وفيه 2.5 على الرف");
  EXPECT_EQ(ofRule(all, "overdue")[0].ar, "C عليه 15.00 متأخرة أكتر من شهرين");
  // The books still balance, so neither the rule named tb nor the one named bs fires.
  EXPECT_TRUE(ofRule(all, "tb").empty());
  EXPECT_TRUE(ofRule(all, "bs").empty());

  FindingFix fix = *ofRule(all, "depr-missing")[0].fix;
  EXPECT_EQ(fix.cmd, R"({"month":"2026-02","type":"depreciate"})");
  // Posting the proposed depreciate command for February clears that finding.
  shop.post(posted(fix, "fix-depr"));
  EXPECT_TRUE(ofRule(review(shop.engine), "depr-missing").empty());
}

TEST(AskBooks, QuestionsAreMatchedInOrder) {
  Shop shop = moneyShop();
  shop.post(sale("s1", line("tea", 2000, 1500), cash(3000), "2026-03-02"));
  struct Case {
    const char* question;
    const char* ar;
  } cases[] = {
      {"ليه المبيعات قلت؟", "بعت النهارده 0.00 والشهر ده 60.00"},  // no profit word: a sales question
      {"أكتر صنف كسبني؟", "أكتر أصناف كسّبتك الشهر ده: Tea (10.00) · Pen (6.00)"},
      {"مين عليه فلوس؟", "اللي عليهم فلوس: C 30.00"},
      {"الدرج فيه كام؟", "الدرج فيه 1030.00 والبنك 500.00"},
      {"صرفت كام؟", "مصروفات الشهر 0.00"},
      {"hello", "جرّب تسأل: ليه الربح قل؟ · بعت كام؟ · أكتر صنف كسبني؟ · مين عليه فلوس؟ · الدرج فيه كام؟ · صرفت كام؟"},
  };
  for (const auto& c : cases) EXPECT_EQ(askBooks(shop.engine, c.question, kToday, "EGP").ar, c.ar) << c.question;
}

TEST(AskBooks, ProfitDropNamesTheBiggestReason) {
  SealedShop shop;
  // Last week's profit is 10000 − 4000 = 6000. This week's is 5000 − 2000 − 500 = 2500, a change
  // of −3500.
  shop.cashSale("2026-03-10", 10000, 0, 0, 4000);  // last week: profit 6000
  shop.cashSale("2026-03-18", 5000, 0, 0, 2000);   // this week: profit 3000
  shop.expense("2026-03-19", "power", 500);
  Answer a = askBooks(shop.engine, "ليه الربح قل الأسبوع ده؟", kToday, "EGP");
  // Sales fell by 5000, shown as −50.00, and expenses took 500, shown as −5.00. The cost went
  // down, so it does not count as a reason. The Arabic answer also names the runner-up; the
  // English names only the largest.
  EXPECT_EQ(a.ar,
            "ربح الأسبوع ده 25.00 مقابل 60.00 الأسبوع اللي فات (-35.00). أكبر سبب للنقص: المبيعات (-50.00)، وبعده "
            "المصروفات (-5.00)");
  EXPECT_EQ(a.en, "Profit this week 25.00 vs 60.00. Biggest reason: Sales (-50.00)");
}

TEST(DrawerForecast, YoungShopUsesNoDayAndSuggestsTheMinimum) {
  SealedShop shop;
  // The only sale is on a weekday other than tomorrow's, so no earlier day counts. Expected sales
  // are 0, and the float falls to its floor of 20000.
  shop.cashSale("2026-03-18", 90000, 0, 0, 0);
  DrawerForecast f = drawerForecast(shop.engine, kToday, "CASH:main");
  EXPECT_EQ(f.tomorrow, "2026-03-21");
  EXPECT_EQ(f.expectedCashSales, 0);
  EXPECT_EQ(f.suggestedFloat, 20000);
  EXPECT_EQ(f.basedOnDays, 0);
}

// Tomorrow, 03-21, is a Saturday. Since the first event on 02-01 there are six Saturdays (02-07
// through 03-14). 6000000 / 6 = 1000000, so the average counts the days without sales while
// basedOnDays counts only the two with sales. The suggested float is a tenth of the expected sales
// here.
TEST(DrawerForecast, AveragesTheSameWeekdayBack) {
  SealedShop shop;
  shop.seal("capital", "2026-02-01", list({dr("CASH:main", 1000), cr("CAPITAL", 1000)}));
  shop.cashSale("2026-03-14", 4000000, 0, 0, 0);  // tomorrow - 7
  shop.cashSale("2026-03-07", 2000000, 0, 0, 0);  // tomorrow - 14
  // A Friday: its large amount must not reach the average.
  shop.cashSale("2026-03-13", 999999, 0, 0, 0);   // another weekday
  DrawerForecast f = drawerForecast(shop.engine, kToday, "CASH:main");
  // Six such days since the first event, four of them without sales.
  EXPECT_EQ(f.expectedCashSales, 1000000);
  EXPECT_EQ(f.suggestedFloat, 100000);
  EXPECT_EQ(f.basedOnDays, 2);
}

// What the whole-log rules read from a sealed text without parsing it.
TEST(EventText, JournalIsTheLinesAlone) {
  // The second case hides a quote, bracket and "meta" inside a party string. The cut must step
  // over escaped quotes inside strings, or it would end early and let the meta account look like a
  // line.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"date":"2026-01-05","hash":"h","lines":[{"account":"BANK","credit":0,"debit":5},{"account":"EQUITY","credit":5,"debit":0}],"meta":{"account":"CASH:main"},"moves":[],"type":"capital"})",
       R"([{"account":"BANK","credit":0,"debit":5},{"account":"EQUITY","credit":5,"debit":0}])"},
      // A party named like the end of the lines and a bank line.
      {R"({"lines":[{"account":"AR","credit":0,"debit":5,"party":"x\"],\"meta\":{\"account\":\"BANK\","}],"meta":{},"type":"sale"})",
       R"([{"account":"AR","credit":0,"debit":5,"party":"x\"],\"meta\":{\"account\":\"BANK\","}])"},
      {R"({"lines":[],"meta":{"account":"BANK"},"type":"note"})", "[]"},
  };
  for (const auto& [text, journal] : cases) {
    EXPECT_EQ(journalText(text), journal) << text;
    // A search for a BANK account object in the cut text must find one exactly when the journal's
    // first line is BANK. This is false for every case here, so a BANK that appears only in meta
    // or inside a string must never match.
    EXPECT_EQ(journalText(text).find(R"({"account":"BANK",)") != std::string_view::npos,
              journal.starts_with(R"([{"account":"BANK",)"))
        << text;
  }
}

TEST(MonthClose, ChecklistAndCertificate) {
  Shop shop = cornerShop();
  shop.post(sale("s1", line("tea", 1000, 1500), cash(1500), "2026-03-15"));
  shop.post(openShift("o1", "S1", 101500));
  MonthChecklist checks = monthCloseChecks(shop.engine, "2026-03", "CASH:main");
  // Items are read by index below, so the checklist order is fixed: index 2 is the shift check and
  // index 3 the stock-count check.
  ASSERT_EQ(checks.items.size(), 6u);
  // operations counts every posted event in the engine.
  EXPECT_EQ(checks.operations, long(shop.engine.size()));
  EXPECT_FALSE(checks.items[2].ok);  // the shift is open
  EXPECT_FALSE(checks.ready);
  EXPECT_TRUE(checks.items[3].ok);  // the corner shop counted its stock
  // The corner shop's stock count falls in March, so April has none.
  EXPECT_EQ(monthCloseChecks(shop.engine, "2026-04", "CASH:main").items[3].ok, false);

  // Sealed last, dated inside the period: it is the seal and the last seq.
  shop.post(sale("s-back", line("tea", 1000, 1500), cash(1500), "2026-03-05"));
  // The capital dated 03-01 is seq 1 and falls outside, so the period starts at seq 2. Seqs follow
  // posting order, so s-back, dated 03-05 but posted last, ends the range.
  BooksCertificate c = booksCertificate(shop.engine, "2026-03-02", "2026-03-14");
  EXPECT_TRUE(c.chainOk);
  EXPECT_TRUE(c.balanced);
  EXPECT_EQ(c.firstSeq, 2);  // the capital is dated the first
  EXPECT_EQ(c.lastSeq, long(shop.engine.size()));
  // The seal is the hash field of the event at lastSeq; eventText is indexed from zero, hence
  // lastSeq − 1.
  EXPECT_EQ(c.seal, JsonValue(std::string(shop.engine.eventText(c.lastSeq - 1)))->operator[]("hash").GetString());
  long inPeriod = 0;
  std::string_view sealOfEarlyMarch;
  // Walks in seq order, counting events by date and overwriting the hash. sealOfEarlyMarch ends as
  // the hash of the highest-seq event dated on or before 03-04, whatever its start date.
  for (size_t i = 0; i < shop.engine.size(); ++i) {
    EventHead head = eventHead(shop.engine.eventText(i));
    inPeriod += head.date >= "2026-03-02" && head.date <= "2026-03-14";
    if (head.date <= "2026-03-04") sealOfEarlyMarch = head.hash;
  }
  EXPECT_EQ(c.operations, inPeriod);
  EXPECT_EQ(booksCertificate(shop.engine, "2026-03-02", "2026-03-04").seal, sealOfEarlyMarch);
  EXPECT_EQ(c.assets, c.equity);
  // A month without a zero-padded number is refused with EngineError.
  EXPECT_THROW(monthCloseChecks(shop.engine, "2026-3", "CASH:main"), EngineError);
}

TEST(OwnerHelpers, RunningOutGoalTwinAndBranches) {
  Shop shop = cornerShop();
  constexpr std::string_view today = "2026-04-20";
  // Seven pens at 1500 each: 7000 thousandths, 10500 in sales.
  shop.post(sale("s1", line("pen", 7000, 1500), cash(10500), "2026-04-15"));
  auto rows = runningOut(shop.engine, today, {});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].sku, "pen");
  EXPECT_EQ(rows[0].perDay, 500);
  // Three pens are 3000 thousandths. 3000 / 500 a day is 6 days, and 04-20 + 6 is 04-26.
  EXPECT_EQ(rows[0].daysLeft, 6);  // 3 left at half a pen a day
  EXPECT_EQ(rows[0].runsOut, "2026-04-26");
  EXPECT_EQ(rows[0].order, 4000);

  GoalProgress g = monthGoal(shop.engine, today, 10000);  // 10500 sales, 4900 profit so far
  EXPECT_EQ(g.profit, 4900);
  // April has 30 days, and the count includes today: 30 − 20 + 1 = 11.
  EXPECT_EQ(g.daysLeft, 11);
  EXPECT_EQ(g.needProfit, 5100);
  // The margin is in basis points: 4900 / 10500 = 0.46667, which is 4667.
  EXPECT_EQ(g.margin, 4667);
  EXPECT_EQ(g.salesPerDay, 994);  // ceil(5100 / (4900 / 10500) / 11)
  EXPECT_FALSE(g.onTrack);        // 4900 in 20 days is 7350 in 30

  // Sales after the change are 11550 = 10500 × 1.10, and the 1000 is taken off profit. Profit goes
  // 4900 → 4950, a change of +50. 5900 × 11550 / 5950 ≈ 11452.9, which rounds up to 11453.
  TwinResult t = financialTwin(shop.engine, today, {0, 10, 0, 1000});
  EXPECT_EQ(t.afterSales, 11550);
  EXPECT_EQ(t.afterProfit, 11550 - 5600 - 1000);
  EXPECT_EQ(t.change, 50);
  EXPECT_EQ(t.salesToKeepProfit, 11453);  // (4900 + 1000) at the new margin of 5950 / 11550

  // The cc field charges this expense to the shop location, so the branch row takes it.
  shop.post(
      command("expense", "e1", R"("category":"power","amount":700,"from":"CASH:main","cc":"shop")", "2026-04-16"));
  BranchComparison b = branchComparison(shop.engine, "2026-04-01", "2026-04-30");
  ASSERT_EQ(b.rows.size(), 1u);
  EXPECT_EQ(b.rows[0].loc, "shop");
  EXPECT_EQ(b.rows[0].invoices, 1);
  EXPECT_EQ(b.rows[0].gross, 4900);
  EXPECT_EQ(b.rows[0].marginBp, 4667);
  EXPECT_EQ(b.rows[0].expenses, 700);
  // net is the branch's gross profit minus its expenses: 4900 − 700.
  EXPECT_EQ(b.rows[0].net, 4200);
  EXPECT_EQ(b.rows[0].stock, 154400);  // the counted goods at cost, three pens left
  EXPECT_EQ(b.total.sales, 10500);
}

}  // namespace
}  // namespace qv::testing
