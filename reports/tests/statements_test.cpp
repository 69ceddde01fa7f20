// The accountant's statements over a small shop's log sealed out of order:
// trial balance, ledgers, journal, party statements, aging and the balance
// sheet, each checked against figures worked out by hand.
#include "reports/statements.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/calendar.h"
#include "engine/tests/ledger_fixture.h"
#include "engine/tests/sealed_shop.h"
#include "reports/debt_aging.h"

namespace qv {
namespace {

using testing::capital;
using testing::cr;
using testing::dr;
using testing::errorOf;
using testing::JsonValue;
using testing::list;
using testing::SealedShop;

// Customers: cus-1 is charged 100 on day 1 and 50 on day 40 and pays 120 on
// day 45; cus-2 pays 80 ahead and is then charged 30; cus-3 owes 200 from
// before the shop's first day. Supplier sup-1 is owed 6000, paid 1000.
// Cash moves between two drawers; an unknown account "FOO" moves in
// February; an asset is sold at a gain in March.
SealedShop winterShop() {
  // Events are sealed out of date order on purpose, so every statement must sort by date and not
  // by seal order.
  SealedShop shop;
  // Capital of 100000 into the main drawer, credited to EQUITY, as the trial balance's opening of
  // −100000 shows.
  shop.engine.post(*JsonValue(capital("cap", "2024-01-01", 100000)));
  // The purchase puts 6000 into stock on credit from sup-1, with no cash paid.
  shop.purchase("2024-01-01", "sup-1", 6000, 0);
  shop.creditSale("2024-01-01", "cus-1", 100, 60);
  shop.seal("customerReceipt", "2024-01-10", list({dr("CASH:main", 80), cr("AR", 80, "cus-2")}));
  shop.creditSale("2024-01-20", "cus-2", 30, 18);
  // Sealed sixth but dated before the capital, so cus-3's debt is older than the shop's first day.
  shop.creditSale("2023-12-01", "cus-3", 200, 120);  // entered late
  shop.seal("customerReceipt", "2024-02-14", list({dr("CASH:main", 120), cr("AR", 120, "cus-1")}));
  shop.creditSale("2024-02-09", "cus-1", 50, 30);  // sealed after the payment, dated before it
  shop.seal("moneyTransfer", "2024-02-05", list({dr("CASH:front", 500), cr("CASH:main", 500)}));
  shop.seal("supplierPayment", "2024-02-01", list({dr("AP", 1000, "sup-1"), cr("CASH:main", 1000)}));
  // FOO is not in the chart, so the statements must report it as unknown and not file it under any
  // section.
  shop.seal("expense", "2024-02-20", list({dr("FOO", 10), cr("CASH:main", 10)}));
  shop.seal("assetDispose", "2024-03-10", list({dr("CASH:main", 70), cr("ASSET_GAIN", 70)}));
  shop.expense("2024-04-02", "rent", 300);
  return shop;
}

// Linear search by account code. It returns nullptr when the account is not listed, and the tests
// use that to check an account was left out.
const TrialRow* rowOf(const TrialBalance& tb, std::string_view code) {
  for (const auto& row : tb.rows)
    if (row.account.code == code) return &row;
  return nullptr;
}

TEST(TrialBalance, OfAPeriodStartingAfterTheFirstSaleStillBalances) {
  SealedShop shop = winterShop();
  TrialBalance tb = computeTrialBalance(shop.engine, {"2024-02-01", "2024-02-29"});
  EXPECT_TRUE(tb.balanced);
  // Balances are signed, with debit positive and credit negative as EQUITY's −100000 shows, so the
  // totals of a balanced book sum to zero.
  EXPECT_EQ(tb.totals.opening, 0);
  EXPECT_EQ(tb.totals.closing, 0);
  EXPECT_EQ(tb.totals.debit, tb.totals.credit);
  EXPECT_EQ(tb.unknown, std::vector<std::string>{"FOO"});

  // Moved only before the period: opening and closing equal, no debit or credit.
  const TrialRow* equity = rowOf(tb, "EQUITY");
  ASSERT_NE(equity, nullptr);
  EXPECT_EQ(equity->opening, -100000);
  EXPECT_EQ(equity->debit + equity->credit, 0);
  EXPECT_EQ(equity->closing, -100000);
  // No movement up to the period's end: not listed.
  EXPECT_EQ(rowOf(tb, "EXP:rent"), nullptr);
  // The rent (04-02) and the asset gain (03-10) are both dated after February.
  EXPECT_EQ(rowOf(tb, "ASSET_GAIN"), nullptr);

  const TrialRow* cash = rowOf(tb, "CASH:main");
  ASSERT_NE(cash, nullptr);
  // The opening is 100000 capital + 80 received in January. The debit is the 120 receipt. The
  // credit is 500 + 1000 + 10 = 1510. Closing: 100080 + 120 − 1510 = 98690.
  EXPECT_EQ((std::vector<int64_t>{cash->opening, cash->debit, cash->credit, cash->closing}),
            (std::vector<int64_t>{100080, 120, 1510, 98690}));

  std::vector<std::string> numbers;
  for (const auto& row : tb.rows) numbers.push_back(row.account.number);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "rows by account number";
  // Unknown accounts get 9999-prefixed numbers, so they sort last.
  EXPECT_EQ(numbers.front(), "1100-front");
  EXPECT_EQ(numbers.back(), "9999-FOO");
}

TEST(TrialBalance, ForgetsWhatARewindTookBack) {
  SealedShop shop = winterShop();
  size_t before = shop.engine.size();
  shop.creditSale("2024-02-15", "cus-9", 999, 500);
  // rewind drops every event from index `before` on, so the cus-9 sale leaves the totals and the
  // aging.
  shop.engine.rewind(before);
  TrialBalance tb = computeTrialBalance(shop.engine, {"2024-02-01", "2024-02-29"});
  // The 50 is cus-1's February credit sale; cus-9's 999 is gone.
  EXPECT_EQ(rowOf(tb, "SALES")->credit, 50);
  EXPECT_TRUE(debtAging(shop.engine, PartySide::Customer, "2024-02-29").size() == 3u) << "no cus-9";
}

TEST(TrialBalance, RefusesPeriodsThatAreNotDays) {
  SealedShop shop = winterShop();
  EXPECT_EQ(errorOf([&] { computeTrialBalance(shop.engine, {"2024-02", "2024-02-29"}); }), "BAD_DATE: 2024-02");
  EXPECT_EQ(errorOf([&] { balanceSheet(shop.engine, "yesterday"); }), "BAD_DATE: yesterday");
  // An empty date gives a bare "BAD_DATE" with no ": value" part.
  EXPECT_EQ(errorOf([&] { debtAging(shop.engine, PartySide::Customer, ""); }), "BAD_DATE");
}

TEST(AccountLedger, OfCashPrefixSumsEveryDrawerAndOfOneDrawerOnlyThatOne) {
  SealedShop shop = winterShop();
  struct Case {
    const char* code;
    int64_t opening;
    std::vector<int64_t> balances;
    int64_t closing;
  };
  // The "CASH:" prefix gets a line for each drawer. The transfer shows as two lines, front +500
  // first, then main −500, so the combined balance goes 99080 → 99580 → 99080 and only the two
  // single-drawer ledgers differ.
  for (const Case& c : {Case{"CASH:", 100080, {99080, 99580, 99080, 99200, 99190}, 99190},
                        Case{"CASH:main", 100080, {99080, 98580, 98700, 98690}, 98690},
                        Case{"CASH:front", 0, {500}, 500}}) {
    AccountLedger ledger = accountLedger(shop.engine, c.code, {"2024-02-01", "2024-02-29"});
    std::vector<int64_t> balances;
    for (const auto& line : ledger.lines) balances.push_back(line.balance);
    EXPECT_EQ(ledger.opening, c.opening) << c.code;
    EXPECT_EQ(balances, c.balances) << c.code;
    EXPECT_EQ(ledger.closing, c.closing) << c.code;
  }
  AccountLedger all = accountLedger(shop.engine, "CASH:", {"2024-02-01", "2024-02-29"});
  // The ledger reports a prefix under its code without the trailing colon.
  EXPECT_EQ(all.info.code, "CASH");
  EXPECT_EQ(all.lines.front().type, "supplierPayment");
  EXPECT_EQ(all.lines.front().date, "2024-02-01");
}

TEST(JournalEntries, InTimeOrderWithLinesOnlyAndOfOneTypeWhenAsked) {
  SealedShop shop = winterShop();
  // A lock event with no journal lines, dated in April.
  shop.engine.post(*JsonValue(testing::lockThrough("lock", "2024-04-03", "2024-01-31")));
  std::vector<std::string> types;
  for (const auto& e : journalEntries(shop.engine, {"2024-02-01", "2024-02-29"})) types.push_back(e.type);
  // The order is by date (02-01, 02-05, 02-09, 02-14, 02-20), not seal order; the February sale
  // was sealed before the transfer and the payment.
  EXPECT_EQ(types, (std::vector<std::string>{"supplierPayment", "moneyTransfer", "sale", "customerReceipt", "expense"}));

  auto sales = journalEntries(shop.engine, {"2024-02-01", "2024-02-29"}, "sale");
  ASSERT_EQ(sales.size(), 1u);
  // total sums one side of the entry, AR 50 plus COGS 30.
  EXPECT_EQ(sales[0].total, 80);  // AR 50 and COGS 30
  EXPECT_EQ(sales[0].lines[0].account.number, "1300");
  EXPECT_EQ(sales[0].lines[0].party, "cus-1");
  EXPECT_EQ(sales[0].hash.size(), 64u);

  EXPECT_EQ(journalEntries(shop.engine, {"2024-04-03", "2024-04-03"}).size(), 0u) << "the lock has no lines";
}

TEST(JournalEntries, NameTheEventAnUndoReversesAndKeepPartiesAsWritten) {
  SealedShop shop;
  // The raw strings carry JSON escapes, so the engine stores the opId decoded as cap-"1".
  shop.engine.post(*JsonValue(capital(R"(cap-\"1\")", "2024-05-01", 7000)));  // texts as written in JSON
  shop.engine.post(*JsonValue(
      R"({"type":"reverse","opId":"undo","date":"2024-05-02","targetOpId":"cap-\"1\"","reason":"typo"})"));
  // Dated 04-30, outside May, which leaves three entries: capital, reverse, sale.
  shop.purchase("2024-04-30", "sup-1", 6000, 0);
  shop.creditSale("2024-05-03", R"(Ali \"the tall\" \\ co)", 100, 60);
  auto entries = journalEntries(shop.engine, {"2024-05-01", "2024-05-31"});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].opId, R"(cap-"1")");
  EXPECT_FALSE(entries[0].reverses);
  EXPECT_EQ(entries[1].reverses, R"(cap-"1")");
  // The reversal's first line credits the 7000 that the capital's first line debited.
  EXPECT_EQ(entries[1].lines[0].credit, 7000);
  // The escaped quotes and the doubled backslash come back decoded, one backslash left.
  EXPECT_EQ(entries[2].lines[0].party, R"(Ali "the tall" \ co)");
}

TEST(PartyStatement, OpensWithWhatWasOwedBeforeAndRunsTheBalance) {
  SealedShop shop = winterShop();
  PartyStatement s = partyStatement(shop.engine, PartySide::Customer, "cus-1", {"2024-02-01", "2024-02-29"});
  // The opening is January's 100 charge. The 50 charge (02-09) then raises it to 150 and the 120
  // receipt (02-14) lowers it to 30, in date order even though the charge was sealed after the
  // receipt.
  EXPECT_EQ(s.opening, 100);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ((std::vector<int64_t>{s.lines[0].charge, s.lines[0].settle, s.lines[0].balance}),
            (std::vector<int64_t>{50, 0, 150}));
  EXPECT_EQ((std::vector<int64_t>{s.lines[1].charge, s.lines[1].settle, s.lines[1].balance}),
            (std::vector<int64_t>{0, 120, 30}));
  EXPECT_EQ(s.lines[1].type, "customerReceipt");
  EXPECT_EQ(s.closing, 30);

  PartyStatement supplier = partyStatement(shop.engine, PartySide::Supplier, "sup-1", {"2024-01-01", "2024-12-31"});
  EXPECT_EQ(supplier.lines[0].charge, 6000);
  EXPECT_EQ(supplier.lines[1].settle, 1000);
  EXPECT_EQ(supplier.closing, 5000);

  PartyStatement stranger = partyStatement(shop.engine, PartySide::Customer, "nobody", {"2024-01-01", "2024-12-31"});
  EXPECT_EQ(stranger.lines.size(), 0u);
  // An unknown party gets an empty statement with a zero balance, not an error.
  EXPECT_EQ(stranger.closing, 0);
}

// Fixes the bucket order the tests compare: 0–30, 31–60, 61–90 and 90+ days, then the advance and
// the total.
std::vector<int64_t> figures(const AgingRow& r) {
  return {r.d0_30, r.d31_60, r.d61_90, r.d90plus, r.advance, r.total};
}

TEST(DebtAging, PaysTheOldestChargeFirstAndKeepsWhatIsPaidAheadAsAnAdvance) {
  SealedShop shop = winterShop();
  auto rows = debtAging(shop.engine, PartySide::Customer, "2024-03-15");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].id, "cus-3");
  // Charged 2023-12-01, over 90 days before 03-15.
  EXPECT_EQ(figures(rows[0]), (std::vector<int64_t>{0, 0, 0, 200, 0, 200}));
  // The 120 paid on day 45 settles all of day 1 and 20 of day 40: the 30
  // left is 35 days old.
  EXPECT_EQ(rows[1].id, "cus-1");
  EXPECT_EQ(figures(rows[1]), (std::vector<int64_t>{0, 30, 0, 0, 0, 30}));
  // 80 paid ahead, 30 of it used by the next charge.
  EXPECT_EQ(rows[2].id, "cus-2");
  // An advance is negative: 80 paid minus the 30 charge is −50.
  EXPECT_EQ(figures(rows[2]), (std::vector<int64_t>{0, 0, 0, 0, -50, -50}));
}

TEST(DebtAging, StopsAtTheDayAskedForAndAgesSuppliersToo) {
  SealedShop shop = winterShop();
  auto before = debtAging(shop.engine, PartySide::Customer, "2024-02-10");
  ASSERT_GE(before.size(), 2u);
  EXPECT_EQ(before[1].id, "cus-1");
  // As of 02-10 the 120 receipt has not happened yet. The 100 from 01-01 is 40 days old and the 50
  // from 02-09 is 1 day old.
  EXPECT_EQ(figures(before[1]), (std::vector<int64_t>{50, 100, 0, 0, 0, 150}));

  auto suppliers = debtAging(shop.engine, PartySide::Supplier, "2024-03-15");
  ASSERT_EQ(suppliers.size(), 1u);
  // Charged 01-01, 74 days before 03-15, with 1000 paid: 5000 in 61–90.
  EXPECT_EQ(figures(suppliers[0]), (std::vector<int64_t>{0, 0, 5000, 0, 0, 5000}));
}

// Today's aging is carried forward between questions; it must say what a
// walk of the whole history says, also after a move dated back.
TEST(DebtAging, KeptBetweenQuestionsAsAWholeWalkWouldSayIt) {
  // `kept` goes on using whatever index it has built as events are added. `walked` rewinds to its
  // own size after each step to force a fresh walk, so any mismatch points to the kept index.
  SealedShop kept = winterShop(), walked = winterShop();
  auto figuresOf = [](const std::vector<AgingRow>& rows) {
    std::vector<std::pair<std::string, std::vector<int64_t>>> out;
    for (const AgingRow& row : rows) out.emplace_back(row.id, figures(row));
    return out;
  };
  struct Step {
    const char* what;
    void (*add)(SealedShop&);
  };
  // Steps build on one another; each adds to the shops left by the steps before it. The
  // captureless lambdas convert to the Step function pointer.
  const Step steps[] = {
      {"nothing new", [](SealedShop&) {}},
      {"a later charge", [](SealedShop& s) { s.creditSale("2024-05-01", "cus-1", 40, 20); }},
      {"a payment on the same day",
       [](SealedShop& s) { s.seal("customerReceipt", "2024-05-01", list({dr("CASH:main", 25), cr("AR", 25, "cus-1")})); }},
      {"a charge dated back", [](SealedShop& s) { s.creditSale("2024-01-05", "cus-4", 70, 30); }},
      {"a payment after it", [](SealedShop& s) {
         s.seal("customerReceipt", "2024-06-01", list({dr("CASH:main", 100), cr("AR", 100, "cus-4")}));
         s.seal("supplierPayment", "2024-06-01", list({dr("AP", 500, "sup-1"), cr("CASH:main", 500)}));
       }},
  };
  for (const Step& step : steps) {
    step.add(kept);
    step.add(walked);
    walked.engine.rewind(walked.engine.size());  // a fresh index: one walk
    for (PartySide side : {PartySide::Customer, PartySide::Supplier})
      EXPECT_EQ(figuresOf(debtAging(kept.engine, side, "2024-12-31")),
                figuresOf(debtAging(walked.engine, side, "2024-12-31")))
          << step.what;
    // Asking for an earlier day must also match: the charge dated back to 01-05 shows up as of
    // 02-10, while the May and June moves must not.
    EXPECT_EQ(figuresOf(debtAging(kept.engine, PartySide::Customer, "2024-02-10")),
              figuresOf(debtAging(walked.engine, PartySide::Customer, "2024-02-10")))
        << step.what << ", asked as of an earlier day";
  }
}

TEST(BalanceSheet, BalancesWithOpenProfitAndNotWithAnUnknownAccount) {
  SealedShop shop = winterShop();
  BalanceSheet january = balanceSheet(shop.engine, "2024-01-31");
  // Assets: cash 100080, receivables 100 − 50 + 200 = 250, and stock 6000 − 60 − 18 − 120 = 5802,
  // for 106132.
  EXPECT_EQ(january.totalAssets, 106132);
  EXPECT_EQ(january.totalLiabilities, 6000);
  // Sales 100 + 30 + 200 = 330, minus cost 60 + 18 + 120 = 198, gives 132. It stays as open profit
  // within equity.
  EXPECT_EQ(january.profit, 132);
  EXPECT_EQ(january.totalEquity, 100132);
  EXPECT_TRUE(january.balanced);

  BalanceSheet march = balanceSheet(shop.engine, "2024-03-31");
  // February's sale adds 50 − 30 = 20.
  EXPECT_EQ(march.profit, 132 + 20 + 70) << "the gain on the asset counts";
  EXPECT_EQ(march.unknown, 10);
  EXPECT_FALSE(march.balanced);
  // FOO's 10 left cash but sits in no section, so adding it back restores the equation.
  EXPECT_EQ(march.totalAssets + march.unknown, march.totalLiabilities + march.totalEquity);
}

TEST(MonthRange, GivesTheTrueFirstAndLastDay) {
  struct Case {
    const char* day;
    int64_t back;
    const char* from;
    const char* to;
  };
  // back counts months before the given day's month. 2024 has 29 February days. 2100 has 28, since
  // a century is a leap year only when divisible by 400. 13 back from January 2024 crosses two
  // years to December 2022.
  for (const Case& c : {Case{"2024-03-15", 0, "2024-03-01", "2024-03-31"},
                        Case{"2024-03-31", 1, "2024-02-01", "2024-02-29"},
                        Case{"2023-03-31", 1, "2023-02-01", "2023-02-28"},
                        Case{"2100-03-01", 1, "2100-02-01", "2100-02-28"},
                        Case{"2024-01-10", 1, "2023-12-01", "2023-12-31"},
                        Case{"2024-01-10", 13, "2022-12-01", "2022-12-31"},
                        Case{"2024-06-30", 0, "2024-06-01", "2024-06-30"}}) {
    DayRange range = monthRange(c.day, c.back);
    EXPECT_EQ(range.from, c.from) << c.day << " " << c.back;
    EXPECT_EQ(range.to, c.to) << c.day << " " << c.back;
  }
  // Days that don't exist, and months over 12, are refused with the date in the message.
  EXPECT_EQ(errorOf([] { monthRange("2024-02-30", 0); }), "BAD_DATE: 2024-02-30");
  EXPECT_EQ(errorOf([] { monthRange("2024-13-01", 0); }), "BAD_DATE: 2024-13-01");
}

}  // namespace
}  // namespace qv
