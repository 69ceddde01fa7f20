// Money and quantity texts of the screens: what a typed amount reads as,
// what is refused, and how an amount is written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/base/money_text.h"

namespace qv {
namespace {

constexpr std::optional<int64_t> kNone = std::nullopt;

TEST(Currency, table_rows_and_fallback) {
  EXPECT_EQ(currencies().size(), 8u);
  EXPECT_EQ(currencies().front().code, "EGP");
  EXPECT_EQ(currencyInfo("KWD").decimals, 3);
  EXPECT_EQ(currencyInfo("BHD").decimals, 3);
  EXPECT_EQ(currencyInfo("OMR").decimals, 3);
  EXPECT_EQ(currencyInfo("SAR").arSymbol, "ر.س");
  EXPECT_EQ(currencyInfo("AED").enName, "UAE dirham");
  EXPECT_EQ(currencyInfo("XYZ").code, "EGP");
  EXPECT_EQ(currencyInfo("egp").code, "EGP");  // codes are exact
  EXPECT_EQ(currencyInfo("").arName, "جنيه مصري");
  for (const Currency& c : currencies()) EXPECT_EQ(&currencyInfo(c.code), &c) << c.code;
}

struct MoneyCase {
  const char* text;
  const char* currency;
  std::optional<int64_t> amount;
};

class ParseMoney : public testing::TestWithParam<MoneyCase> {};

TEST_P(ParseMoney, reads_or_refuses) {
  const MoneyCase& c = GetParam();
  EXPECT_EQ(parseMoney(c.text, c.currency), c.amount) << "'" << c.text << "' " << c.currency;
}

const MoneyCase kMoneyRead[] = {
    {"12,5", "EGP", 1250},
    {"12.5", "EGP", 1250},
    {"12.05", "EGP", 1205},
    {"12", "EGP", 1200},
    {"0", "EGP", 0},
    {"0.00", "EGP", 0},
    {"007", "EGP", 700},
    {"١٢٫٥", "EGP", kNone},  // U+066B is not a separator
    {"١٢,٥", "EGP", 1250},
    {"٠٫٥", "EGP", kNone},
    {"١٢٣٤٥٦٧٨٩٠.٩٩", "EGP", 123456789099},
    {"9999999999.99", "EGP", 999999999999},
    {"12.345", "KWD", 12345},
    {"12.3", "KWD", 12300},
    {"12.34", "OMR", 12340},
    {"1.5", "ZZZ", 150},  // unknown currency reads with EGP's two decimals
    {"  12.5\t", "EGP", 1250},
    {"\n12\r", "EGP", 1200},
    {"\xc2\xa0" "5" "\xe3\x80\x80", "EGP", 500},        // no-break space, ideographic space
    {"\xef\xbb\xbf" "5" "\xe2\x80\xaf", "EGP", 500},    // BOM, narrow no-break space
    {"\xe2\x80\xa8" "5" "\xe2\x80\x8a", "EGP", 500},    // line separator, hair space
    {"\x0b" "5" "\x0c", "EGP", 500},                      // vertical tab, form feed
};
INSTANTIATE_TEST_SUITE_P(accepted, ParseMoney, testing::ValuesIn(kMoneyRead));

const MoneyCase kMoneyRefused[] = {
    {"12.345", "EGP", kNone},  // finer than the minor unit
    {"12.3456", "KWD", kNone},
    {"", "EGP", kNone},
    {"   ", "EGP", kNone},
    {".5", "EGP", kNone},
    {"12.", "EGP", kNone},
    {"12,", "EGP", kNone},
    {"-5", "EGP", kNone},
    {"+5", "EGP", kNone},
    {"1,234.50", "EGP", kNone},  // no thousands separators
    {"1.2.3", "EGP", kNone},
    {"12 .5", "EGP", kNone},
    {"1 2", "EGP", kNone},
    {"12EGP", "EGP", kNone},
    {"12e3", "EGP", kNone},
    {"12345678901", "EGP", kNone},  // eleven whole digits
    {"۱۲", "EGP", kNone},  // Extended (Persian) digits are not mapped
    {"１２", "EGP", kNone},  // full-width digits
    {"\xe2\x80\x8b" "5", "EGP", kNone},  // zero-width space is not a blank
    {"\xc2\x85" "5", "EGP", kNone},      // nor is NEL, which \s leaves out
    {"5\x85", "EGP", kNone},            // a stray byte
};
INSTANTIATE_TEST_SUITE_P(refused, ParseMoney, testing::ValuesIn(kMoneyRefused));

TEST(ParseQty, reads_thousandths_and_refuses_the_rest) {
  const struct {
    const char* text;
    std::optional<int64_t> qty;
  } cases[] = {
      {"٢.٥", 2500},       {"2,5", 2500},      {"3", 3000},          {"0.001", 1},
      {"1.25", 1250},      {"9999999.999", 9999999999},               {" 1 ", 1000},
      {"0", kNone},        {"0.000", kNone},   {"00", kNone},        // zero is no quantity
      {"٢٫٥", kNone},      {"1.2345", kNone},  {"12345678", kNone},  {"", kNone},
      {"-1", kNone},       {"1.", kNone},      {"x", kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(parseQty(c.text), c.qty) << "'" << c.text << "'";
}

TEST(FormatMoney, groups_pads_and_signs) {
  const struct {
    int64_t amount;
    const char* currency;
    const char* text;
  } cases[] = {
      {123456789, "EGP", "1,234,567.89"},
      {-123456789, "EGP", "-1,234,567.89"},
      {0, "EGP", "0.00"},
      {5, "EGP", "0.05"},
      {-5, "EGP", "-0.05"},
      {100, "EGP", "1.00"},
      {99999, "EGP", "999.99"},
      {100000, "EGP", "1,000.00"},
      {1, "KWD", "0.001"},
      {1234567, "KWD", "1,234.567"},
      {-1000, "BHD", "-1.000"},
      {1250, "XYZ", "12.50"},
      {9007199254740991, "EGP", "90,071,992,547,409.91"},
      {-9007199254740991, "OMR", "-9,007,199,254,740.991"},
      {std::numeric_limits<int64_t>::min(), "EGP", "-92,233,720,368,547,758.08"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMoney(c.amount, c.currency), c.text) << c.amount;
}

TEST(MoneyText, formatted_amount_without_groups_reads_back) {
  for (const Currency& c : currencies()) {
    for (int64_t amount : {0LL, 7LL, 1250LL, 123456789LL}) {
      std::string text = formatMoney(amount, c.code);
      std::erase(text, ',');
      EXPECT_EQ(parseMoney(text, c.code), amount) << c.code << " " << text;
    }
  }
}

}  // namespace
}  // namespace qv
