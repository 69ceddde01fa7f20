// The owner's daily summary and the cost-centre report, on a shop whose
// figures can be followed by hand.
#include "reports/day_summary.h"

#include <gtest/gtest.h>

#include "engine/money/money.h"
#include "engine/tests/money_fixture.h"

namespace qv {
namespace {

using namespace testing;

constexpr std::string_view kDay = "2026-03-10";

std::string onDay(std::string_view opId, std::string_view lines, std::string_view more = "") {
  return sale(opId, lines, more, kDay);
}

// On the day: four cash sales (tea 3, pen 2, rice 1 with half a milk, and an
// open item), rent and a drawer short by 200 at the shift's opening. A week
// before: one pen. Customers L (49 days), K (129 days, partly paid) and M
// (5 days) owe.
Shop summaryShop() {
  Shop shop = cornerShop();
  shop.post(upsert("p-gum", R"({"sku":"gum","name":"Gum","price":100,"reorderAt":5000})"));
  shop.post(stockCount("s-gum", "gum", "shop", 2000, R"(,"unitCost":50)"));
  shop.post(sale("week-ago", line("pen", 1000, 1500), cash(1500), "2026-03-03"));
  shop.post(sale("to-L", line("tea", 1000, 1500), R"("customerId":"L")", "2026-01-20"));
  shop.post(sale("to-K", line("pen", 1000, 1500), R"("customerId":"K")", "2025-11-01"));
  shop.post(command("customerReceipt", "from-K", R"("customerId":"K","amount":500,"to":"BANK")", "2026-03-01"));
  shop.post(sale("to-M", line("rice", 1000, 1000), R"("customerId":"M")", "2026-03-05"));
  shop.post(command("openShift", "open", R"("shiftId":"S1","drawer":"CASH:main","counted":101300)", kDay));
  shop.post(onDay("d1", line("pen", 2000, 1500), cash(3000)));
  shop.post(onDay("d2", line("tea", 3000, 1500), cash(4500)));
  shop.post(onDay("d3", line("rice", 1000, 1000) + "," + line("milk", 500, 10), cash(1005)));
  shop.post(onDay("d4", line("*open*", 1000, 1000, R"("name":"Bag")"), cash(1000)));
  shop.post(expense("rent", 500, "CASH:main", "rent", std::string(kDay)));
  return shop;
}

TEST(DaySummary, EveryFigureOfTheDay) {
  Shop shop = summaryShop();
  DaySummary s = daySummary(shop.engine, kDay, "shop", "CASH:main", 8000);
  EXPECT_EQ(s.date, kDay);
  EXPECT_EQ(s.sales, 9505);
  EXPECT_EQ(s.lastWeekSales, 1500);
  // Gross profit 9505 - 5325, less rent 500 and the 200 short, less 80% of
  // the open item's 1000 as its estimated cost.
  EXPECT_EQ(s.profit, 2680);
  EXPECT_TRUE(s.estimated);
  EXPECT_EQ(s.openSales, 1000);
  EXPECT_EQ(s.drawer, 110305);
  EXPECT_EQ(s.drawerDiff, -200);
  ASSERT_EQ(s.top.size(), 3u);
  EXPECT_EQ(s.top[0].sku + " " + n(s.top[0].qty), "tea 3000");
  EXPECT_EQ(s.top[1].sku + " " + n(s.top[1].qty), "pen 2000");
  EXPECT_EQ(s.top[2].sku + " " + n(s.top[2].qty), "rice 1000");
  ASSERT_EQ(s.low.size(), 1u);
  EXPECT_EQ(s.low[0].sku + " " + n(s.low[0].qty) + " " + n(s.low[0].reorderAt), "gum 2000 5000");
  ASSERT_EQ(s.late.size(), 2u);
  EXPECT_EQ(s.late[0].id + " " + n(s.late[0].amount), "L 1500");
  EXPECT_EQ(s.late[1].id + " " + n(s.late[1].amount), "K 1000");
  EXPECT_EQ(s.problems, 0u);
}

// A product sold in two sales of a day is one line with both quantities,
// also for a day whose sale is posted after a later day's.
TEST(DaySummary, ABestSellerSumsEverySaleOfItsDay) {
  Shop shop = cornerShop();
  shop.post(onDay("pen-1", line("pen", 2000, 1500), cash(3000)));
  shop.post(onDay("tea-1", line("tea", 3000, 1500), cash(4500)));
  shop.post(onDay("pen-2", line("pen", 2000, 1500), cash(3000)));
  shop.post(sale("tea-before", line("tea", 1000, 1500), cash(1500), "2026-03-09"));
  shop.post(sale("tea-before-2", line("tea", 2000, 1500) + "," + line("rice", 1000, 1000), cash(4000), "2026-03-09"));
  auto top = [&](std::string_view day) {
    std::string said;
    for (const auto& t : daySummary(shop.engine, day, "shop", "CASH:main", 8000).top)
      said += t.sku + " " + n(t.qty) + ";";
    return said;
  };
  EXPECT_EQ(top(kDay), "pen 4000;tea 3000;");
  EXPECT_EQ(top("2026-03-09"), "tea 3000;rice 1000;");
}

TEST(DaySummary, AQuietDayAndBadInput) {
  Shop shop = summaryShop();
  DaySummary s = daySummary(shop.engine, "2026-03-11", "shop", "CASH:main", 8000);
  EXPECT_EQ(s.sales, 0);
  EXPECT_EQ(s.lastWeekSales, 0);
  EXPECT_FALSE(s.estimated);
  EXPECT_TRUE(s.top.empty());
  EXPECT_EQ(s.late.size(), 2u);
  // At a rate of 0 the open items cost nothing and the profit is the books'.
  EXPECT_EQ(daySummary(shop.engine, "2026-03-10", "shop", "CASH:main", 0).profit, 3480);
  EXPECT_EQ(errorOf([&] { daySummary(shop.engine, "10/3/2026", "shop", "CASH:main", 8000); }), "BAD_DATE: 10/3/2026");
  EXPECT_EQ(errorOf([&] { daySummary(shop.engine, kDay, "shop", "CASH:main", -1); }),
            "NEGATIVE: openCostRateBp must not be negative");
}

TEST(DaySummary, LastWeekCrossesMonthsAndYears) {
  Shop shop = cornerShop();
  shop.post(sale("y", line("pen", 1000, 1500), cash(1500), "2025-12-29"));
  shop.post(sale("m", line("tea", 1000, 1500), cash(1500), "2026-02-24"));
  EXPECT_EQ(daySummary(shop.engine, "2026-01-05", "shop", "CASH:main", 8000).lastWeekSales, 1500);
  EXPECT_EQ(daySummary(shop.engine, "2026-03-03", "shop", "CASH:main", 8000).lastWeekSales, 1500);
}

TEST(CostCentres, IncomeAndCostsPerCentreHighestProfitFirst) {
  Shop shop = cornerShop();
  shop.post(sale("f1", line("pen", 1000, 1500), R"("cc":" front ",)" + cash(1500)));
  shop.post(command("expense", "f2", R"("category":"power","amount":100,"from":"CASH:main","cc":"front")"));
  shop.post(sale("k1", line("tea", 2000, 1500), R"("cc":"kitchen",)" + cash(3000)));
  shop.post(command(
      "recurringSet", "v1",
      R"("plan":{"id":"p","name":"P","kind":"expense","every":"week","day":1,"amount":1,"category":"r"},"cc":"van")"));
  shop.post(sale("late", line("pen", 1000, 1500), R"("cc":"front",)" + cash(1500), "2026-04-01"));
  auto centres = costCenters(shop.engine.state(), "2026-03-01", "2026-03-31");
  std::string shown;
  for (const auto& c : centres) shown += c.cc + " " + n(c.income) + " " + n(c.costs) + " " + n(c.profit) + "; ";
  EXPECT_EQ(shown, "kitchen 3000 2000 1000; front 1500 900 600; van 0 0 0; ");
  EXPECT_TRUE(costCenters(shop.engine.state(), "2026-05-01", "2026-05-31").empty());
  EXPECT_EQ(errorOf([&] { costCenters(shop.engine.state(), "2026-03", "2026-03-31"); }), "BAD_DATE");
}

}  // namespace
}  // namespace qv
