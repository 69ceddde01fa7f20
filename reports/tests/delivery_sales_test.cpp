// The sales the delivery screen offers: newest first, none already on a
// delivery, each with what it took in as sales.
#include "reports/delivery_sales.h"

#include <gtest/gtest.h>

#include "engine/tests/customers_fixture.h"
#include "engine/tests/money_fixture.h"

namespace qv {
namespace {

using namespace testing;

std::string listed(const Shop& shop, int64_t count) {
  std::string out;
  for (const auto& s : salesWithoutDelivery(shop.engine, count))
    out.append(out.empty() ? "" : " ").append(s.opId + "@" + n(s.seq) + ":" + s.date + ":" + n(s.amount));
  return out;
}

TEST(DeliverySales, NewestFirstWithoutTheDeliveredOrTheReturns) {
  Shop shop = cornerShop();
  int64_t before = int64_t(shop.engine.size());
  shop.post(sale("s1", line("tea", 2000, 1500), cash(3000)));
  shop.post(sale("s2", line("pen", 1000, 1500), cash(1500), "2026-03-03"));
  shop.post(saleReturn("r1", "s2", returned(0, 1000), refund(1500)));
  shop.post(sale("s3", line("rice", 500, 1000), cash(500)));
  shop.post(deliveryOrder("o1", R"({"id":"D1","saleOpId":"s3","address":"Nile St"})"));
  std::string s1 = "s1@" + n(before + 1) + ":2026-03-02:3000";
  std::string s2 = "s2@" + n(before + 2) + ":2026-03-03:1500";
  EXPECT_EQ(listed(shop, 20), s2 + " " + s1);
  EXPECT_EQ(listed(shop, 1), s2);
  EXPECT_EQ(listed(shop, 0), "");
}

}  // namespace
}  // namespace qv
