#include <gtest/gtest.h>

#include "engine/sales/till.h"

namespace qv {
namespace {

struct Case {
  const char* card;
  const char* wallet;
  const char* received;
  int64_t cashUsed, change, credit;
  bool bad;
};

// Due 100.00 in a two-decimal currency.
TEST(PaymentSplit, CoversTheDueAmount) {
  const Case cases[] = {
      {"60", "50", "", 0, 0, -1000, true},         // card and wallet above the total
      {"30", "", "50", 5000, 0, 2000, false},      // part on credit
      {"", "", "200", 10000, 10000, 0, false},     // change
      {"40", "", "", 6000, 0, 0, false},           // empty cash pays the rest
      {"", "", "", 10000, 0, 0, false},            // nothing typed: exact cash
      {"12.345", "", "", 10000, 0, 0, true},       // unreadable card
      {"", "", "abc", 10000, 0, 0, false},         // unreadable cash counts as not given
      {"100", "", "20", 0, 20 * 100, 0, false},    // fully paid by card: all cash is change
  };
  for (const Case& c : cases) {
    PaymentSplit s = paymentSplit(10000, c.card, c.wallet, c.received, "EGP");
    SCOPED_TRACE(std::string(c.card) + "|" + c.wallet + "|" + c.received);
    EXPECT_EQ(s.bad, c.bad);
    EXPECT_EQ(s.cashUsed, c.cashUsed);
    EXPECT_EQ(s.change, c.change);
    if (!c.bad) {
      EXPECT_EQ(s.credit, c.credit);
    }
  }
}

TEST(PaymentSplit, ReadsThreeDecimalCurrencies) {
  PaymentSplit s = paymentSplit(10500, "2.250", "", "10", "KWD");
  EXPECT_FALSE(s.bad);
  EXPECT_EQ(s.card, 2250);
  EXPECT_EQ(s.cashUsed, 8250);
  EXPECT_EQ(s.change, 1750);
}

}  // namespace
}  // namespace qv
