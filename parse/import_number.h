// Numbers and dates as old programs and spreadsheets write them: Arabic-Indic
// digits, grouping commas, currency marks, Excel day serials. A number is
// kept exactly as its decimal digits, so no floating point stands between a
// cell and the minor units of a command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// mantissa × 10^exponent, negative when `negative`.
struct ImportNumber {
  enum class Kind { Blank, Number, NotANumber } kind = Kind::Blank;
  bool negative = false;
  uint64_t mantissa = 0;
  int exponent = 0;

  bool isNumber() const { return kind == Kind::Number; }
  bool isZero() const { return isNumber() && mantissa == 0; }
  bool isNegative() const { return isNumber() && negative && mantissa != 0; }
};

// Nothing (blank) for a missing cell.
ImportNumber parseImportNumber(const std::string* cell);
ImportNumber parseImportNumber(std::string_view cell);

// round(x × 10^decimals), halves away from zero; nothing when it is beyond
// the engine's safe integers.
std::optional<int64_t> scaledImportNumber(const ImportNumber& x, int decimals);

// round(a × 10^decimals ÷ b) for positive b: a unit price from a total.
std::optional<int64_t> scaledQuotient(const ImportNumber& a, const ImportNumber& b, int decimals);

// YYYY-MM-DD, or nothing.
std::optional<std::string> parseImportDate(std::string_view cell);

}  // namespace qv
