// The owner's tools on a shop whose months can be followed by hand: pens
// cost 8.00 and sell at 10.00 (a 20% margin), rent is paid in May. The
// fixture counts its stock in March, so May and June see no stock differences.
#include "reports/owner_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/sha256.h"
#include "engine/tests/money_fixture.h"

namespace qv {
namespace {

using namespace testing;

std::string pens(std::string_view opId, int64_t count, std::string_view date, int64_t price = 1000) {
  return sale(opId, line("pen", count * 1000, price), cash(count * price), date);
}

std::string onCredit(std::string_view opId, int64_t count, int64_t unitCost) {
  return command("purchase", opId,
                 R"("loc":"shop","taxRateBp":0,"supplierId":"S1","lines":[{"sku":"pen","qty":)" +
                     std::to_string(count * 1000) + R"(,"unitCost":)" + std::to_string(unitCost) + "}]");
}

// May: 5 pens sold (profit 1000) and 300.00 rent. June: 2 pens (400).
Shop twoMonths() {
  Shop shop = cornerShop();
  shop.post(capital("cap-more", "2026-03-01", 5000000));
  shop.post(pens("may-pens", 5, "2026-05-05"));
  shop.post(expense("may-rent", 30000, "CASH:main", "rent", "2026-05-06"));
  shop.post(pens("jun-pens", 2, "2026-06-03"));
  return shop;
}

TEST(BreakEven, LastMonthsCostsOverThisMonthsDaysGrossedUpByTheMargin) {
  Shop shop = cornerShop();
  shop.post(capital("cap-more", "2026-03-01", 5000000));
  shop.post(pens("may-pens", 5, "2026-05-05"));
  shop.post(expense("may-rent", 3000000, "CASH:main", "rent", "2026-05-06"));
  // 30000.00 of costs, 30 days in June, 20%: 5000.00 a day.
  BreakEven t = breakEven(shop.engine, "2026-06-10", 120000);
  EXPECT_EQ(t.costs, 3000000);
  EXPECT_EQ(t.marginBp, 2000);
  EXPECT_EQ(t.need, 500000);
  EXPECT_EQ(t.left, 380000);
  EXPECT_EQ(breakEven(shop.engine, "2026-06-10", 600000).left, 0);
}

TEST(BreakEven, MarginFallsBackToThisMonthAndWithoutOneNothingIsNeeded) {
  Shop shop = cornerShop();
  shop.post(capital("cap-more", "2026-03-01", 5000000));
  shop.post(expense("may-rent", 3100000, "CASH:main", "rent", "2026-05-06"));
  EXPECT_EQ(breakEven(shop.engine, "2026-06-10", 0).need, 0);  // no sales in either month
  // June's pens at 16.00 against 8.00: 50%; 31000.00 over 30 days, rounded.
  shop.post(pens("jun-pens", 1, "2026-06-02", 1600));
  BreakEven t = breakEven(shop.engine, "2026-06-10", 0);
  EXPECT_EQ(t.marginBp, 5000);
  EXPECT_EQ(t.need, 206667);
  EXPECT_EQ(errorOf([&] { breakEven(shop.engine, "2026-6-10", 0); }), "BAD_DATE: 2026-6-10");
}

TEST(Percent, TypedTextToBasisPointsExactly) {
  struct Case {
    std::string_view text;
    int64_t bp;  // 0: refused
  };
  for (Case c : {Case{"12.5", 1250}, {"33.33", 3333}, {"4.35", 435}, {"100", 10000}, {"0.01", 1}, {"7", 700},
                 {"0", 0}, {"0.00", 0}, {"100.01", 0}, {"12.345", 0}, {"1e2", 0}, {"-5", 0}, {"", 0}, {"12.", 0},
                 {".5", 0}, {" 5", 0}, {"5%", 0}, {"1000", 0}}) {
    SCOPED_TRACE(c.text);
    if (c.bp)
      EXPECT_EQ(percentBp(c.text), c.bp);
    else
      EXPECT_EQ(errorOf([&] { percentBp(c.text); }).substr(0, 11), "BAD_PERCENT");
  }
}

TEST(ProfitSplit, SharesOfTheMonthsOwnProfitRoundedAndTheSumChecked) {
  Shop shop = twoMonths();
  // May's profit: 5 pens at 2.00 less 300.00 rent.
  EXPECT_EQ(monthProfit(shop.engine, "2026-05"), 1000 - 30000);
  EXPECT_EQ(monthProfit(shop.engine, "2026-06"), 400);
  struct Case {
    std::vector<Partner> partners;
    std::vector<int64_t> shares;
    int64_t sumBp;
    bool whole;
  };
  for (const Case& c : {Case{{{"Ali", 5000}, {"Mona", 5000}}, {200, 200}, 10000, true},
                        // 33.33% of 400 is 133.32; 12.5% is exactly 50; 0.01% is 0.04.
                        Case{{{"Ali", 3333}, {"Mona", 1250}, {"Sami", 1}}, {133, 50, 0}, 4584, false},
                        Case{{}, {}, 0, false}}) {
    ProfitSplit split = profitSplit(shop.engine, "2026-06", c.partners);
    EXPECT_EQ(split.profit, 400);
    ASSERT_EQ(split.shares.size(), c.shares.size());
    for (size_t i = 0; i < c.shares.size(); ++i) EXPECT_EQ(split.shares[i].share, c.shares[i]) << i;
    EXPECT_EQ(split.sumBp, c.sumBp);
    EXPECT_EQ(split.whole, c.whole);
  }
  // Halves round up: three more pens 2.68 over cost make 12.04; 12.5% is 1.505.
  shop.post(pens("jun-more", 3, "2026-06-04", 1068));
  EXPECT_EQ(profitSplit(shop.engine, "2026-06", {{"Ali", 1250}}).shares[0].share, 151);
  EXPECT_EQ(errorOf([&] { profitSplit(shop.engine, "April", {}); }), "BAD_DATE: April");
}

TEST(Zakat, BaseAgainstTheNisabAndTheLunarYear) {
  Shop shop = cornerShop();  // 1000.00 in the drawer and 1600.00 of stock at cost
  struct Case {
    std::string_view today, start;
    int64_t gram;
    std::optional<int64_t> due;
    std::string_view completes;
    bool complete;
  };
  for (const Case& c : {Case{"2026-12-21", "2026-01-01", 3000, 6500, "2026-12-21", true},
                        Case{"2026-12-20", "2026-01-01", 3000, 6500, "2026-12-21", false},
                        Case{"2026-12-21", "2026-01-01", 3100, std::nullopt, "2026-12-21", true}}) {
    SCOPED_TRACE(c.today);
    Zakat z = zakatOnTradeGoods(shop.engine, c.today, c.start, c.gram);
    EXPECT_EQ(z.base, 260000);
    EXPECT_EQ(z.nisab, c.gram * 85);
    EXPECT_EQ(z.due, c.due);
    EXPECT_EQ(z.completes, c.completes);
    EXPECT_EQ(z.complete, c.complete);
  }
  // Goods bought on credit add as much to what the shop owes as to what it
  // holds: the base stays.
  shop.post(onCredit("owed-pens", 10, 800));
  EXPECT_EQ(zakatOnTradeGoods(shop.engine, "2026-12-21", "2026-01-01", 3000).base, 260000);
  EXPECT_EQ(errorOf([&] { zakatOnTradeGoods(shop.engine, "2026-12-21", "1/1/2026", 3000); }), "BAD_DATE: 1/1/2026");
  EXPECT_NE(errorOf([&] { zakatOnTradeGoods(shop.engine, "2026-12-21", "2026-01-01", 0); }), "ok");
}

TEST(BiggestChanges, LargestMoveFirstOnlyWhatChangedAtMostShown) {
  Shop shop = twoMonths();
  std::vector<AccountChange> all = biggestChanges(shop.engine, "2026-06");
  ASSERT_FALSE(all.empty());
  for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(std::llabs(all[i - 1].change), std::llabs(all[i].change));
  for (const AccountChange& c : all) {
    EXPECT_NE(c.change, 0) << c.account.code;
    EXPECT_EQ(c.change, c.now - c.before) << c.account.code;
  }
  // The drawer took 50.00 in May (less 300.00 rent) and 20.00 in June.
  auto drawer =
      std::find_if(all.begin(), all.end(), [](const AccountChange& c) { return c.account.code == "CASH:main"; });
  ASSERT_NE(drawer, all.end());
  EXPECT_EQ(drawer->before, 5000 - 30000);
  EXPECT_EQ(drawer->now, 2000);
  EXPECT_EQ(drawer->change, 27000);
  EXPECT_EQ(biggestChanges(shop.engine, "2026-06", 2).size(), 2u);
  EXPECT_TRUE(biggestChanges(shop.engine, "2026-09").empty());
}

TEST(OwedTotals, WhatCustomersOweAndWhatTheShopOwesSuppliers) {
  Shop shop = moneyShop();  // C owes 30.00
  shop.post(onCredit("owed-pens", 10, 800));
  OwedTotals owed = owedTotals(shop.engine);
  EXPECT_EQ(owed.toUs, 3000);
  EXPECT_EQ(owed.weOwe, 8000);
}

TEST(MonthCertificate, ThePrintIsTheSameWhenIssuedAgainAndMovesWithTheMonthsBooks) {
  Shop shop = twoMonths();
  MonthCertificate may = monthCertificate(shop.engine, "2026-05", "Corner");
  EXPECT_EQ(may.inMonth, 2);  // the pens and the rent
  EXPECT_EQ(may.upToEnd, int64_t(shop.engine.size()) - 1);  // all but June's pens
  EXPECT_EQ(may.print.size(), 32u);
  EXPECT_EQ(may.code, "QV-GUARANTOR|2026-05|" + std::to_string(may.upToEnd) + "|" + may.print);
  // A reader repeats the recipe by hand.
  std::string text = "Corner|2026-05|" + std::to_string(may.upToEnd) + "|" + may.seal + "|" +
                     std::to_string(may.assets) + "|" + std::to_string(may.profit);
  EXPECT_EQ(may.print, sha256Hex(text).substr(0, 32));
  EXPECT_EQ(monthCertificate(shop.engine, "2026-05", "Corner").print, may.print);
  EXPECT_NE(monthCertificate(shop.engine, "2026-05", "Other").print, may.print);
  // A later month's sale leaves May's print alone; one dated in May moves it.
  shop.post(pens("jul-pens", 1, "2026-07-02"));
  EXPECT_EQ(monthCertificate(shop.engine, "2026-05", "Corner").print, may.print);
  shop.post(pens("late-may", 1, "2026-05-30"));
  EXPECT_NE(monthCertificate(shop.engine, "2026-05", "Corner").print, may.print);
  MonthCertificate empty = monthCertificate(Shop{}.engine, "2026-05", "");
  EXPECT_EQ(empty.upToEnd, 0);
  EXPECT_EQ(empty.seal, "");
  EXPECT_EQ(errorOf([&] { monthCertificate(shop.engine, "2026-5", ""); }), "BAD_DATE: 2026-5");
}

}  // namespace
}  // namespace qv
