// Bank matching on a shop whose bank moves can be followed by hand: which
// entries wait for a statement, and which statement line takes which.
#include "reports/bank_matching.h"

#include <gtest/gtest.h>

#include "engine/tests/money_fixture.h"

namespace qv {
namespace {

using namespace testing;

// The bank: capital 50000 on 1 March; rent and a fee of 1500 each paid out
// on 2 and 3 March; 2000 in from the drawer; 300 paid out and already
// matched in February's statement; 700 of cash rent that never touches it.
Shop bankShop() {
  Shop shop = moneyShop();
  shop.post(expense("rent", 1500, "BANK", "rent", "2026-03-02"));
  shop.post(expense("fee", 1500, "BANK", "other", "2026-03-03"));
  shop.post(moneyTransfer("t1", "CASH:main", "BANK", 2000));
  shop.post(expense("cash-rent", 700, "CASH:main", "rent", "2026-03-02"));
  shop.post(expense("old", 300, "BANK", "other", "2026-03-01"));
  shop.post(reconcile("m1", match("old", -300), "February"));
  return shop;
}

std::vector<std::string> entriesOf(const std::vector<BankEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.opId + " " + e.date + " " + e.type + " " + n(e.net));
  return out;
}

TEST(BankMatching, EntriesWaitingForAStatement) {
  Shop shop = bankShop();
  EXPECT_EQ(entriesOf(unmatchedBankEntries(shop.engine, "BANK")),
            (std::vector<std::string>{"cap-bank 2026-03-01 capital 50000", "rent 2026-03-02 expense -1500",
                                      "t1 2026-03-02 moneyTransfer 2000", "fee 2026-03-03 expense -1500"}));
  EXPECT_TRUE(unmatchedBankEntries(shop.engine, "BANK:other").empty());
}

TEST(BankMatching, EachLineTakesTheFirstFreeEntryOfItsAmountWithinFourDays) {
  Shop shop = bankShop();
  auto entries = unmatchedBankEntries(shop.engine, "BANK");
  auto lines = readBankStatement(
      "2026-03-07,-15,first 15 out: rent is five days away and the fee four\n"
      "2026-03-06,-15,second 15 out: the fee is taken and rent is four days away\n"
      "2026-03-02,-15,third 15 out: both taken\n"
      "01/03/2026,20,in from the drawer\n"
      "2026-03-02,-3,matched in February already\n"
      "2026-03-01,-500,the sign counts\n"
      "30-02-2026,500,no such day\n"
      "2026-02-26,500,capital three days before\n",
      "EGP");
  struct Expected {
    std::string_view text;
    std::optional<std::string_view> opId;
  } expected[] = {
      {"first 15 out: rent is five days away and the fee four", "fee"},
      {"second 15 out: the fee is taken and rent is four days away", "rent"},
      {"third 15 out: both taken", std::nullopt},
      {"in from the drawer", "t1"},
      {"matched in February already", std::nullopt},
      {"the sign counts", std::nullopt},
      {"no such day", std::nullopt},
      {"capital three days before", "cap-bank"},
  };
  auto matched = matchStatement(lines, entries);
  ASSERT_EQ(matched.size(), std::size(expected));
  for (size_t i = 0; i < matched.size(); ++i) {
    EXPECT_EQ(matched[i].line.text, expected[i].text);
    auto opId = matched[i].entry ? std::optional<std::string_view>(entries[*matched[i].entry].opId) : std::nullopt;
    EXPECT_EQ(opId, expected[i].opId) << expected[i].text;
  }
}

TEST(BankMatching, AMatchedEntryLeavesTheList) {
  Shop shop = bankShop();
  shop.post(reconcile("m2", match("fee", -1500) + "," + match("cap-bank", 50000)));
  EXPECT_EQ(entriesOf(unmatchedBankEntries(shop.engine, "BANK")),
            (std::vector<std::string>{"rent 2026-03-02 expense -1500", "t1 2026-03-02 moneyTransfer 2000"}));
}

}  // namespace
}  // namespace qv
