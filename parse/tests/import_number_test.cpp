/*
 * Checks that spreadsheet cells read as numbers and dates. It covers currency marks, Arabic
 * digits, blanks, signs, exponents and overflow, scaling to minor units, and unit prices derived
 * by division.
 */
#include <gtest/gtest.h>

#include "parse/import_number.h"

namespace qv {
namespace {

// The cell as minor units of a 2-decimal currency: "blank", "nan" or the figure.
std::string asMoney(std::string_view cell) {
  ImportNumber n = parseImportNumber(cell);
  if (n.kind == ImportNumber::Kind::Blank) return "blank";
  if (n.kind == ImportNumber::Kind::NotANumber) return "nan";
  // scaledImportNumber gives nullopt when the scaled figure does not fit, shown here as "too big".
  auto v = scaledImportNumber(n, 2);
  return v ? std::to_string(*v) : "too big";
}

TEST(ImportNumber, Cells) {
  struct Case {
    std::string_view cell, minor;
  } cases[] = {
      {"1,250.50 ج.م", "125050"}, {"١٬٢٥٠٫٥", "nan"}, {"١٢٥٠٫٥", "125050"}, {"  ", "blank"},
      {"EGP 12", "1200"},         {"12 sar", "1200"},  {"$3.5", "350"},        {"جم 7", "700"},
      {"-4.005", "-401"},         {"0.125", "13"},     {"1e3", "100000"},      {"12abc", "nan"},
      {".5", "50"},               {"5.", "500"},       {"1.2.3", "nan"},       {"-", "nan"},
      {"99999999999999999999", "too big"},             {"0.000000000000000000000001", "0"},
  };
  // The rounding cases go away from zero: -4.005 becomes -400.5 minor units, which rounds to -401,
  // and 0.125 becomes 12.5, which rounds to 13.
  for (const Case& c : cases) EXPECT_EQ(asMoney(c.cell), c.minor) << c.cell;
  EXPECT_EQ(parseImportNumber(nullptr).kind, ImportNumber::Kind::Blank);
  EXPECT_EQ(scaledImportNumber(parseImportNumber("2.5"), 3), 2500);
}

TEST(ImportNumber, UnitPriceFromATotal) {
  EXPECT_EQ(scaledQuotient(parseImportNumber("30"), parseImportNumber("2"), 2), 1500);
  // 10 / 3 at 3 decimals is 3.333, which is 3333; a zero divisor gives nullopt rather than a
  // value.
  EXPECT_EQ(scaledQuotient(parseImportNumber("10"), parseImportNumber("3"), 3), 3333);
  EXPECT_EQ(scaledQuotient(parseImportNumber("10"), parseImportNumber("0"), 2), std::nullopt);
}

TEST(ImportDate, Cells) {
  struct Case {
    std::string_view cell;
    std::optional<std::string> day;
  } cases[] = {
      {"05/03/24", "2024-03-05"},  {"45000", "2023-03-15"},          {"45000.75", "2023-03-15"},
      {"2024-13-01", std::nullopt}, {"2024/3/5 10:30", "2024-03-05"}, {"٠٥-٠٣-٢٠٢٤", "2024-03-05"},
      {"5.3.2024", "2024-03-05"},  {"32/01/2024", std::nullopt},      {"05/03/24 x", std::nullopt},
      {"4500", std::nullopt},      {"", std::nullopt},                {"1/2/345", std::nullopt},
  };
  // A bare 45000 is read as a spreadsheet day serial with its fraction dropped, while 4500 is
  // refused; a trailing word or a three-digit year also fails.
  for (const Case& c : cases) EXPECT_EQ(parseImportDate(c.cell), c.day) << c.cell;
}

}  // namespace
}  // namespace qv
