// The books through the engine: the chart of accounts, typed phrases, and the
// queries over logs sealed elsewhere, with entries dated out of order.
#include "engine/books/books.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/base/canonical.h"
#include "engine/base/sha256.h"
#include "engine/books/accounts.h"
#include "engine/tests/ledger_fixture.h"
#include "engine/tests/sealed_shop.h"

namespace qv {
namespace {

using testing::capital;
using testing::errorOf;
using testing::JsonValue;
using testing::SealedShop;
using testing::cr;
using testing::dr;
using testing::list;
using testing::teaMove;

// A month of a small shop, with entries dated out of order.
SealedShop marchShop() {
  // Builds the shop from sealed events in the order written, not in date order, so the dated
  // queries below must place each line on its own day.
  SealedShop shop;
  shop.engine.post(*JsonValue(capital("cap", "2026-03-01", 100000)));
  // From the checks below, this purchase puts 6000 of stock on supplier sup-1 with 70 of input
  // tax, leaving sup-1's AP at -6070.
  shop.purchase("2026-03-01", "sup-1", 6000, 70);
  // The arguments are gross 1000, discount 100, output tax 126 and cost 600, as the one-day profit
  // and loss test reads them back.
  shop.cashSale("2026-03-05", 1000, 100, 126, 600);
  shop.creditSale("2026-03-02", "cus-1", 500, 300);  // entered late, counts on its own day
  shop.expense("2026-03-05", "rent", 2000);
  shop.seal("waste", "2026-03-06", list({dr("EXP:waste", 60), cr("INVENTORY", 60)}), list({teaMove(-100, -60)}));
  shop.seal("stockCount", "2026-03-06", list({dr("SHRINKAGE", 40), cr("INVENTORY", 40)}), list({teaMove(-50, -40)}));
  shop.seal("closeShift", "2026-03-07", list({dr("CASH_OVER_SHORT", 15), cr("CASH:main", 15)}));
  shop.seal("saleReturn", "2026-03-07",
            list({dr("SALES_RETURNS", 200), cr("CASH:main", 200), dr("INVENTORY", 120), cr("COGS", 120)}),
            list({teaMove(200, 120)}));
  // Advances 400 to staff member st-1; payroll later recovers 150 of it, leaving 250 on st-1.
  shop.seal("staffAdvance", "2026-03-03", list({dr("ADVANCES", 400, "st-1"), cr("CASH:main", 400)}));
  // Wages of 3000 split into 150 recovered from the advance and 2850 still payable, so the lines
  // balance.
  shop.seal("payrollRun", "2026-03-31",
            list({cr("ADVANCES", 150, "st-1"), dr("EXP:wages", 3000), cr("PAYROLL_PAYABLE", 2850)}));
  shop.seal("customerReceipt", "2026-03-08", list({dr("CASH:main", 200), cr("AR", 200, "cus-1")}));
  shop.expense("2026-03-09", "power", 500);
  // Undoes the power expense on the same day, so 2026-03-09 nets to zero on both accounts.
  shop.seal("reverse", "2026-03-09", list({cr("EXP:power", 500), dr("CASH:main", 500)}));
  return shop;
}

// Known codes take a fixed number and names. A known prefix such as CASH: or EXP: with an unlisted
// suffix gets the prefix's base number, a dash and the suffix. Anything else gets 9999, kind other
// and known false.
TEST(AccountInfo, GivesEveryFormOfCodeItsNumberNamesAndKind) {
  struct Case { const char* code; const char* number; const char* ar; const char* en; const char* kind; bool known; };
  for (const auto& c : std::initializer_list<Case>{
           {"CASH:front", "1100-front", "خزنة front", "Cash front", "asset", true},
           {"CASH:main", "1101", "الخزنة الرئيسية", "Main cash", "asset", true},
           {"EXP:waste", "5200-waste", "مصروف waste", "Expense waste", "expense", true},
           {"EXP:rent", "5201", "إيجار", "Rent", "expense", true},
           {"EXP:other", "5299", "نثريات", "Other expenses", "expense", true},
           {"FOO", "9999-FOO", "FOO", "FOO", "other", false},
           {"cash:main", "9999-cash:main", "cash:main", "cash:main", "other", false},
           {"", "9999-", "", "", "other", false},
           {"ACC_DEPRECIATION", "1650", "مجمع الإهلاك", "Accumulated depreciation", "asset", true},
           {"GIFT_CARDS", "2300", "كروت هدايا لم تُصرف", "Unspent gift cards", "liability", true},
           {"DRAWINGS", "3200", "مسحوبات صاحب المحل", "Owner's drawings", "equity", true},
           {"SALES_DISCOUNTS", "4150", "خصومات مسموح بها", "Sales discounts", "revenue", true},
           {"CASH_OVER_SHORT", "5160", "فروق الخزنة", "Cash over and short", "expense", true},
       }) {
    // Matching is case-sensitive: cash:main counts as unknown, and the empty code still yields
    // 9999- with empty names.
    AccountInfo info = accountInfo(c.code);
    EXPECT_EQ(info.code, c.code);
    EXPECT_EQ(info.number, c.number) << c.code;
    EXPECT_EQ(info.ar, c.ar) << c.code;
    EXPECT_EQ(info.en, c.en) << c.code;
    EXPECT_EQ(info.kind, c.kind) << c.code;
    EXPECT_EQ(info.known, c.known) << c.code;
  }
}

TEST(AccountInfo, ListsAccountsByNumberAsText) {
  std::vector<std::string> codes = {"FOO", "EXP:rent", "EXP:waste", "SALES", "AR", "BANK", "CASH:main", "CASH:front"};
  // The order follows each code's account number compared as text; FOO is unknown, takes 9999-FOO
  // and so sorts last.
  sortByNumber(codes);
  // "1100-front" sorts before "1101", and "5200-waste" before "5201".
  EXPECT_EQ(codes, (std::vector<std::string>{"CASH:front", "CASH:main", "BANK", "AR", "SALES", "EXP:waste", "EXP:rent",
                                             "FOO"}));
}

// A bank word wins over a wallet word when both appear, as in wallet to bank. A phrase with
// neither, even an empty one, names CASH:main.
TEST(TypedPhrase, NamesTheMoneyAccountWhateverTheCase) {
  struct Case { const char* phrase; const char* account; };
  for (const auto& [phrase, account] : std::initializer_list<Case>{
           {"Bank Misr", "BANK"},
           {"حولت من البنك", "BANK"},
           {"BANK", "BANK"},
           {"BAN\u212A", "BANK"},  // KELVIN SIGN lower-cases to "k", as in the page
           {"فودافون كاش", "WALLET"},
           {"محفظة", "WALLET"},
           {"انستاباي", "WALLET"},
           {"WaLLeT", "WALLET"},
           {"wallet to bank", "BANK"},
           {"cash", "CASH:main"},
           {"", "CASH:main"},
       })
    EXPECT_EQ(moneyAccountOfPhrase(phrase).id, account) << phrase;
  // Besides the id, each result carries Arabic and English display names, and the wallet's names
  // differ from its account code WALLET.
  PhraseName wallet = moneyAccountOfPhrase("wallet");
  EXPECT_EQ(wallet.ar, "المحفظة");
  EXPECT_EQ(wallet.en, "E-wallet");
  // A phrase that matches no bank or wallet word still gets the cash account's names, not the raw
  // phrase.
  PhraseName cash = moneyAccountOfPhrase("درج");
  EXPECT_EQ(cash.ar, "الخزنة");
  EXPECT_EQ(cash.en, "Cash");
}

// Matching ignores letter case, as with RENT, and a phrase with no category word, or no text at
// all, falls to other.
TEST(TypedPhrase, GivesTheFirstExpenseCategoryWhoseWordAppears) {
  struct Case { const char* phrase; const char* category; const char* ar; const char* en; };
  for (const auto& c : std::initializer_list<Case>{
           {"ايجار المحل", "rent", "إيجار", "Rent"},
           {"RENT and power", "rent", "إيجار", "Rent"},
           {"فاتورة الكهرباء", "power", "كهرباء", "Electricity"},
           {"Electricity bill", "power", "كهرباء", "Electricity"},
           {"نور", "power", "كهرباء", "Electricity"},
           {"مرتبات الشهر", "wages", "أجور", "Wages"},
           {"Salary", "wages", "أجور", "Wages"},
           {"power transport", "power", "كهرباء", "Electricity"},
           {"شحن بضاعة", "transport", "نقل", "Transport"},
           {"إعلان فيسبوك", "gifts", "هدايا ودعاية", "Gifts and promotion"},
           {"PROMO flyers", "gifts", "هدايا ودعاية", "Gifts and promotion"},
           {"شاي وقهوة", "other", "نثريات", "Other"},
           {"", "other", "نثريات", "Other"},
       }) {
    PhraseName name = expenseCategoryOfPhrase(c.phrase);
    EXPECT_EQ(name.id, c.category) << c.phrase;
    EXPECT_EQ(name.ar, c.ar) << c.phrase;
    EXPECT_EQ(name.en, c.en) << c.phrase;
  }
}

// This day holds only the cash sale. Sales are 1000 less the 100 discount, which is 900; less the
// 600 cost, gross profit is 300; with no expenses, net profit equals gross profit.
TEST(Books, ProfitAndLossOfOneDayWithADiscountedTaxedCashSale) {
  SealedShop shop;
  shop.engine.post(*JsonValue(capital("cap", "2026-03-01", 100000)));
  shop.purchase("2026-03-01", "sup-1", 6000, 70);
  shop.cashSale("2026-03-05", 1000, 100, 126, 600);
  ProfitAndLoss p = profitAndLoss(shop.engine.state(), "2026-03-05", "2026-03-05");
  EXPECT_EQ(p.grossSales, 1000);
  EXPECT_EQ(p.discounts, 100);
  EXPECT_EQ(p.sales, 900);
  EXPECT_EQ(p.returns, 0);
  EXPECT_EQ(p.cogs, 600);
  EXPECT_EQ(p.grossProfit, 300);
  EXPECT_EQ(p.netProfit, 300);
  EXPECT_TRUE(p.expenses.empty());

  // Tax due is output minus input over the month: 126 from the sale less 70 from the purchase is
  // 56.
  VatReport vat = vatReport(shop.engine.state(), "2026-03-01", "2026-03-31");
  EXPECT_EQ(vat.output, 126);
  EXPECT_EQ(vat.input, 70);
  EXPECT_EQ(vat.due, 56);
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(Books, ProfitAndLossOfAMonthCountsEveryLineOnItsOwnDay) {
  SealedShop shop = marchShop();
  const State& state = shop.engine.state();
  // Over the whole month, gross sales of 1500 are the cash sale's 1000 plus the credit sale's 500,
  // and returns are the 200 cash refund.
  ProfitAndLoss p = profitAndLoss(state, "2026-03-01", "2026-03-31");
  EXPECT_EQ(p.grossSales, 1500);
  EXPECT_EQ(p.discounts, 100);
  EXPECT_EQ(p.sales, 1400);
  EXPECT_EQ(p.returns, 200);
  // Cost of goods is 600 plus 300 from the two sales, less the 120 the return puts back into
  // stock: 780.
  EXPECT_EQ(p.cogs, 600 + 300 - 120);
  // Gross profit of 420 is net sales 1400, less returns 200, less cost 780.
  EXPECT_EQ(p.grossProfit, 1400 - 200 - 780);
  EXPECT_EQ(p.shrinkage, 40);
  EXPECT_EQ(p.cashOverShort, 15);
  // Expenses are keyed by category without the EXP: prefix. Power is absent because its reversal
  // nets it to zero, and wages come from the payroll dated the 31st.
  EXPECT_EQ(p.expenses, (Amounts{{"rent", 2000}, {"waste", 60}, {"wages", 3000}}));
  EXPECT_EQ(p.totalExpenses, 5060);
  // Shrinkage and cash over-short are subtracted apart from expenses: 420 - 40 - 15 - 5060 =
  // -4695.
  EXPECT_EQ(p.netProfit, 420 - 40 - 15 - 5060);

  // The credit sale sealed after the 5th but dated the 2nd counts on the 2nd.
  EXPECT_EQ(profitAndLoss(state, "2026-03-02", "2026-03-04").grossSales, 500);
  // The rest of the month holds only the cash sale, so the split falls by date and not by the
  // order of sealing.
  EXPECT_EQ(profitAndLoss(state, "2026-03-05", "2026-03-31").grossSales, 1000);
  // Movement gives each account's net change over the range with debits positive: the credit sale
  // debits AR 500 and takes 300 of cost out of stock.
  EXPECT_EQ(movement(state, "2026-03-02", "2026-03-02"),
            (Amounts{{"AR", 500}, {"COGS", 300}, {"INVENTORY", -300}, {"SALES", -500}}));
  EXPECT_EQ(movement(state, "2026-03-03", "2026-03-03"), (Amounts{{"ADVANCES", 400}, {"CASH:main", -400}}));
  // An expense undone the same day leaves its accounts at 0 for the day,
  // and out of the expenses.
  EXPECT_EQ(movement(state, "2026-03-09", "2026-03-09"), (Amounts{{"CASH:main", 0}, {"EXP:power", 0}}));
  // Days with no entries give an empty map, not accounts listed at zero.
  EXPECT_TRUE(movement(state, "2026-03-10", "2026-03-30").empty());
  // A range whose start lies after its end is accepted and matches nothing.
  EXPECT_TRUE(movement(state, "2026-03-31", "2026-03-01").empty());
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(Books, MovementOverTheWholeLogAddsUpToTheBalances) {
  SealedShop shop = marchShop();
  const State& state = shop.engine.state();
  // Spanning the whole calendar covers every entry, so the net movement must equal the running
  // balances, account by account.
  Amounts all = movement(state, "0000-01-01", "9999-12-31");
  EXPECT_EQ(all, state.balances);
  int64_t debit = 0, credit = 0;
  // Each row puts a balance in either the debit or the credit column, and the two columns must
  // total alike.
  for (const auto& row : trialBalance(state)) {
    debit += row.debit;
    credit += row.credit;
  }
  EXPECT_EQ(debit, credit);
}

TEST(Books, TrialBalanceLeavesOutAccountsBackAtZeroAndSortsByCode) {
  SealedShop shop;
  shop.engine.post(*JsonValue(capital("cap", "2026-03-01", 5000)));
  // The money goes to the bank and comes back, leaving BANK at zero so it must drop out of the
  // trial balance.
  shop.seal("moneyTransfer", "2026-03-02", list({dr("BANK", 700), cr("CASH:main", 700)}));
  shop.seal("moneyTransfer", "2026-03-03", list({dr("CASH:main", 700), cr("BANK", 700)}));
  shop.purchase("2026-03-03", "sup-1", 1000, 0);
  // Paying the supplier in full clears sup-1's AP, so AP has no row and payables is empty.
  shop.seal("supplierPayment", "2026-03-04", list({dr("AP", 1000, "sup-1"), cr("CASH:main", 1000)}));
  std::vector<TrialBalanceRow> rows = trialBalance(shop.engine.state());
  // Only CASH:main at 4000 (5000 - 700 + 700 - 1000), EQUITY and INVENTORY remain, in code order.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].account, "CASH:main");
  EXPECT_EQ(rows[0].debit, 4000);
  EXPECT_EQ(rows[0].credit, 0);
  EXPECT_EQ(rows[1].account, "EQUITY");
  EXPECT_EQ(rows[1].debit, 0);
  EXPECT_EQ(rows[1].credit, 5000);
  EXPECT_EQ(rows[2].account, "INVENTORY");
  EXPECT_EQ(balance(shop.engine.state(), "BANK"), 0);
  // An account that was never touched reads as zero rather than failing.
  EXPECT_EQ(balance(shop.engine.state(), "NEVER_USED"), 0);
  EXPECT_TRUE(payables(shop.engine.state()).empty());
}

TEST(Books, PartyBalancesFollowTheirPartiesLines) {
  SealedShop shop = marchShop();
  const State& state = shop.engine.state();
  // st-1 holds the 400 advanced less the 150 recovered; a party or account never seen reads as
  // zero.
  EXPECT_EQ(partyBalance(state, "ADVANCES", "st-1"), 250);
  EXPECT_EQ(partyBalance(state, "ADVANCES", "st-2"), 0);
  EXPECT_EQ(partyBalance(state, "NEVER_USED", "st-1"), 0);
  // cus-1 owes the 500 credit sale less the 200 receipt.
  EXPECT_EQ(partyBalance(state, "AR", "cus-1"), 300);
  EXPECT_EQ(customerBalance(state, "cus-1"), 300);
  EXPECT_EQ(customerBalance(state, "nobody"), 0);
  // Party balances have debits positive, so the supplier owed 6000 plus 70 of tax shows -6070,
  // while supplierBalance reports the same debt as 6070.
  EXPECT_EQ(partyBalance(state, "AP", "sup-1"), -6070);
  EXPECT_EQ(supplierBalance(state, "sup-1"), 6070);
  EXPECT_EQ(supplierBalance(state, "nobody"), 0);
}

TEST(Books, ReceivablesLargestFirstEqualAmountsByIdAndSettledOnesLeftOut) {
  SealedShop shop;
  shop.engine.post(*JsonValue(capital("cap", "2026-03-01", 5000)));
  shop.purchase("2026-03-01", "sup-1", 6000, 0);
  shop.purchase("2026-03-01", "sup-2", 9000, 0);
  // Three customers owe 300 each; cus-paid then settles in full and so drops out.
  for (const char* customer : {"cus-b", "cus-a", "cus-paid"}) shop.creditSale("2026-03-02", customer, 300, 100);
  shop.creditSale("2026-03-02", "cus-c", 800, 100);
  shop.seal("customerReceipt", "2026-03-03", list({dr("CASH:main", 300), cr("AR", 300, "cus-paid")}));
  // An overpayment: the shop owes this customer.
  shop.seal("customerReceipt", "2026-03-03", list({dr("CASH:main", 50), cr("AR", 50, "cus-credit")}));

  std::vector<PartyAmount> owing = receivables(shop.engine.state());
  // The largest amount comes first, and ties such as cus-a and cus-b are broken by id. The
  // negative cus-credit stays in the list and comes last, while zero balances are left out.
  ASSERT_EQ(owing.size(), 4u);
  std::vector<std::pair<std::string, int64_t>> got;
  for (const auto& p : owing) got.emplace_back(p.id, p.amount);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int64_t>>{
                     {"cus-c", 800}, {"cus-a", 300}, {"cus-b", 300}, {"cus-credit", -50}}));
  std::vector<PartyAmount> owed = payables(shop.engine.state());
  ASSERT_EQ(owed.size(), 2u);
  // Payables follow the same order, largest amount owed first.
  EXPECT_EQ(owed[0].id, "sup-2");
  EXPECT_EQ(owed[0].amount, 9000);
  EXPECT_EQ(owed[1].id, "sup-1");
  EXPECT_TRUE(shop.engine.audit().empty());
}

TEST(Books, ReplayAndRewindRebuildTheRangeTotals) {
  SealedShop shop = marchShop();
  std::string all = "[";
  // Joins each sealed event's text into one JSON array, so the log can be rebuilt from nothing.
  for (size_t i = 0; i < shop.engine.size(); ++i) all.append(i ? "," : "").append(shop.engine.eventText(i));
  // The replayed engine must reach the same dated totals and party balances as the engine that
  // sealed the events.
  LedgerEngine replayed = LedgerEngine::fromEvents(*JsonValue(all + "]"));
  EXPECT_EQ(movement(replayed.state(), "2026-03-01", "2026-03-31"),
            movement(shop.engine.state(), "2026-03-01", "2026-03-31"));
  EXPECT_EQ(partyBalance(replayed.state(), "ADVANCES", "st-1"), 250);

  // Back to capital, purchase and the cash sale: the late credit sale, the
  // advance and everything after them are gone from the totals.
  shop.engine.rewind(3);
  // Once only the first three events are kept, the month holds just the cash sale's 1000, and days
  // 2 to 4 hold nothing.
  EXPECT_EQ(profitAndLoss(shop.engine.state(), "2026-03-01", "2026-03-31").grossSales, 1000);
  EXPECT_TRUE(movement(shop.engine.state(), "2026-03-02", "2026-03-04").empty());
  EXPECT_EQ(partyBalance(shop.engine.state(), "ADVANCES", "st-1"), 0);
}

TEST(Books, RangesThatAreNotDayTextsAreRefused) {
  SealedShop shop = marchShop();
  const State& state = shop.engine.state();
  for (auto [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
           {"2026-3-1", "2026-03-31"}, {"2026-03-01", ""}, {"yesterday", "2026-03-31"}, {"2026-03-01", "2026-03"}}) {
    // Day texts must be exactly year-month-day with a two-digit month and day. Every dated query
    // refuses with BAD_DATE whichever end is wrong, including an empty end.
    EXPECT_EQ(errorOf([&] { movement(state, from, to); }), "BAD_DATE") << from << " " << to;
    EXPECT_EQ(errorOf([&] { profitAndLoss(state, from, to); }), "BAD_DATE");
    EXPECT_EQ(errorOf([&] { vatReport(state, from, to); }), "BAD_DATE");
  }
}

// Every balance stays within the safe range, yet a day that holds two huge
// entries, or a party that does, totals beyond it: refused, never rounded.
TEST(Books, TotalsBeyondTheSafeRangeAreRefusedNotRounded) {
  SealedShop shop;
  constexpr int64_t kMax = MAX_SAFE_INTEGER;
  // There are three entries at MAX_SAFE_INTEGER. st-1 is debited kMax twice on the 1st and st-2 is
  // credited kMax on the 2nd, so ADVANCES nets to kMax and stays in range.
  shop.seal("opening", "2026-03-01", list({dr("ADVANCES", kMax, "st-1"), cr("SALES", kMax)}));
  shop.seal("reverse", "2026-03-02", list({cr("ADVANCES", kMax, "st-2"), dr("SALES", kMax)}));
  shop.seal("opening", "2026-03-01", list({dr("ADVANCES", kMax, "st-1"), cr("SALES", kMax)}));
  const State& state = shop.engine.state();
  EXPECT_EQ(balance(state, "ADVANCES"), kMax);
  // The 1st alone holds 2 × kMax on both ADVANCES and SALES, which is beyond the safe range, so
  // each query names the total it could not hold.
  EXPECT_EQ(errorOf([&] { movement(state, "2026-03-01", "2026-03-01"); }),
            "NOT_INTEGER: movement of ADVANCES must be a safe integer");
  EXPECT_EQ(errorOf([&] { profitAndLoss(state, "2026-03-01", "2026-03-01"); }),
            "NOT_INTEGER: grossSales must be a safe integer");
  // st-1 was debited twice, so its party balance passes the range even though the account total
  // does not.
  EXPECT_EQ(errorOf([&] { partyBalance(state, "ADVANCES", "st-1"); }),
            "NOT_INTEGER: partyBalance must be a safe integer");
  EXPECT_EQ(movement(state, "2026-03-02", "2026-03-02"), (Amounts{{"ADVANCES", -kMax}, {"SALES", kMax}}));
  // Over both days SALES nets to kMax, which fits, so the wider range gets an answer.
  EXPECT_EQ(profitAndLoss(state, "2026-03-01", "2026-03-02").grossSales, kMax);
}

}  // namespace
}  // namespace qv
