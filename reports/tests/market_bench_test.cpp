// The figures the market comparison sends: the month's margin, and the band
// of its average sale in whole currency units.
#include "reports/market_bench.h"

#include <gtest/gtest.h>

#include "engine/tests/money_fixture.h"
#include "reports/owner_tools.h"

namespace qv {
namespace {

using namespace testing;

TEST(MarketFigures, BandsOfTheAverageSale) {
  const std::pair<int64_t, int> cases[] = {{0, 0}, {49, 0}, {50, 1}, {149, 1}, {150, 2}, {399, 2}, {400, 3}, {999, 3}, {1000, 4}, {250000, 4}};
  for (auto [average, band] : cases) EXPECT_EQ(basketBand(average), band) << average;
}

// Two May sales of 30.00 and 45.00 average 37.50: band 0. Read in a
// three-decimal currency the same minor units are 3.000 and 4.500, so 3
// whole units. June's one sale of 200.00 is band 2; July has none.
TEST(MarketFigures, TheMonthsOwnSalesAveragedInWholeUnits) {
  Shop shop = cornerShop();
  shop.post(sale("may-1", line("pen", 3000, 1000), cash(3000), "2026-05-05"));
  shop.post(sale("may-2", line("pen", 3000, 1500), cash(4500), "2026-05-20"));
  shop.post(sale("jun-1", line("pen", 1000, 20000), cash(20000), "2026-06-03"));
  MarketFigures may = marketFigures(shop.engine, "2026-05", "EGP");
  EXPECT_EQ(may.averageSale, 37);
  EXPECT_EQ(may.basketBand, 0);
  EXPECT_EQ(may.marginBp, monthMarginBp(shop.engine, "2026-05"));
  EXPECT_EQ(marketFigures(shop.engine, "2026-05", "KWD").averageSale, 3);
  MarketFigures june = marketFigures(shop.engine, "2026-06", "EGP");
  EXPECT_EQ(june.averageSale, 200);
  EXPECT_EQ(june.basketBand, 2);
  EXPECT_EQ(marketFigures(shop.engine, "2026-07", "EGP").averageSale, 0);
  EXPECT_THROW(marketFigures(shop.engine, "2026-7", "EGP"), EngineError);
}

}  // namespace
}  // namespace qv
