/*
 * Reads spreadsheet cells as exact decimal numbers and as calendar days. plainNumberText first
 * flattens a number cell to plain ASCII. numberOf then parses it into a mantissa of at most 18
 * significant digits and a power of ten. scaledImportNumber and scaledQuotient turn that into
 * rounded integers using 128-bit arithmetic. A date cell is tried as year-first, then day-first,
 * then as a five-digit Excel serial.
 */
#include "parse/import_number.h"

#include <cstdio>

#include "engine/base/calendar.h"
#include "engine/base/text.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

// 2^53 − 1, the largest integer a double holds exactly; any result beyond it is refused.
constexpr int64_t kMaxSafe = (int64_t(1) << 53) - 1;
constexpr char32_t kArabicDecimal = 0x066B;
constexpr char32_t kJeem = 0x062C, kMeem = 0x0645;

// Only the range U+0660–U+0669 is mapped; any other code point passes through unchanged.
char32_t westernDigit(char32_t c) { return c >= 0x0660 && c <= 0x0669 ? U'0' + (c - 0x0660) : c; }

bool startsWithNoCase(std::u32string_view text, std::u32string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (toLowerCp(text[i]) != toLowerCp(word[i])) return false;
  return true;
}

// The cell with digits made western and grouping, blanks and currency marks
// taken out; the first Arabic decimal separator becomes ".".
std::string plainNumberText(std::string_view cell) {
  std::u32string cps = toCodePoints(cell);
  std::string out;
  bool decimalSeen = false;
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = westernDigit(cps[i]);
    std::u32string_view rest(cps.data() + i, cps.size() - i);
    // Commas are always taken as grouping, so "1,5" reads as 15.
    if (c == ',' || isJsBlank(c) || c == '$') continue;
    // A jeem, an optional '.', and a meem directly after it are dropped together. A meem on its
    // own is kept, which makes the text not a number.
    if (c == kJeem) {
      if (i + 1 < cps.size() && cps[i + 1] == '.') ++i;
      if (i + 1 < cps.size() && cps[i + 1] == kMeem) ++i;
      continue;
    }
    // egp or sar, in any case, skips three code points: two here and one from the loop.
    if (startsWithNoCase(rest, U"egp") || startsWithNoCase(rest, U"sar")) {
      i += 2;
      continue;
    }
    // A second Arabic decimal separator is kept, so numberOf meets a non-digit and rejects the
    // cell. Example: "٣٫٥" becomes "3.5".
    if (c == kArabicDecimal && !decimalSeen) {
      decimalSeen = true;
      c = '.';
    }
    appendUtf8(out, c);
  }
  return out;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as JavaScript's Number() reads one, without hex or Infinity.
ImportNumber numberOf(std::string_view text) {
  ImportNumber n;
  n.kind = ImportNumber::Kind::NotANumber;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  int digits = 0, significant = 0;
  bool point = false;
  for (; i < text.size() && (digit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    ++digits;
    // Leading zeros add nothing to the mantissa, but after the point they still move the exponent.
    // "0.050" ends as mantissa 50, exponent −3.
    if (n.mantissa == 0 && text[i] == '0') {
      if (point) --n.exponent;
      continue;
    }
    // Keeping 18 digits holds the mantissa under 10^18, inside uint64_t. Later fractional digits
    // are dropped.
    if (significant < 18) {
      n.mantissa = n.mantissa * 10 + uint64_t(text[i] - '0');
      ++significant;
      if (point) --n.exponent;
    } else if (!point) {
      ++n.exponent;  // digits beyond what is kept still count their place
    }
  }
  // A sign or a lone '.' with no digit is not a number.
  if (digits == 0) return n;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    int power = 0, powerDigits = 0;
    // The power is clamped at 9999 so a long exponent cannot overflow int. scaled gives nothing or
    // 0 for any nonzero number with a power that large.
    for (; i < text.size() && digit(text[i]); ++i, ++powerDigits) power = std::min(power * 10 + (text[i] - '0'), 9999);
    if (powerDigits == 0) return n;
    n.exponent += minus ? -power : power;
  }
  // Any leftover character, such as a letter after the digits, makes the whole text not a number.
  if (i != text.size()) return n;
  n.kind = ImportNumber::Kind::Number;
  return n;
}

using Wide = __int128;
// num and den stop growing once past 2^100, so their last ×10 still fits in 128 bits.
constexpr Wide kWideLimit = Wide(1) << 100;

std::optional<int64_t> roundedQuotient(Wide num, Wide den, bool negative) {
  Wide q = num / den, r = num % den;
  // Rounds half up on the magnitude, and the sign is applied afterwards, so halves go away from
  // zero. 25 ÷ 10 gives 3, or −3 with negative set.
  if (2 * r >= den) ++q;
  if (q > kMaxSafe) return std::nullopt;
  return negative ? -int64_t(q) : int64_t(q);
}

// num × 10^power ÷ den, rounded; nothing when it cannot be a safe integer.
std::optional<int64_t> scaled(Wide num, Wide den, int power, bool negative) {
  if (num == 0) return 0;
  for (; power > 0; --power) {
    num *= 10;
    if (num > kWideLimit) return std::nullopt;
  }
  for (; power < 0; ++power) {
    den *= 10;
    // num is not scaled up on this path and stays under 2^64, so a den above 2^100 makes the
    // quotient round to 0.
    if (den > kWideLimit) return 0;
  }
  return roundedQuotient(num, den, negative);
}

// A run of 1 to `most` digits at `pos`: its value and the position after it.
std::optional<std::pair<int, size_t>> digitsAt(std::string_view text, size_t pos, size_t least, size_t most) {
  size_t end = pos;
  while (end < text.size() && end - pos < most && digit(text[end])) ++end;
  if (end - pos < least) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < end; ++i) value = value * 10 + (text[i] - '0');
  return std::pair{value, end};
}

bool separatorAt(std::string_view text, size_t pos) {
  return pos < text.size() && (text[pos] == '-' || text[pos] == '/' || text[pos] == '.');
}

std::optional<std::string> dayText(int year, int month, int day) {
  // Needs month 1–12 and day 1–31; otherwise the result is nothing.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
  return std::string(out);
}

// Three digit runs joined by separators: year first, at the start of the text.
std::optional<std::string> yearFirst(std::string_view text) {
  auto year = digitsAt(text, 0, 4, 4);
  if (!year || !separatorAt(text, year->second)) return std::nullopt;
  auto month = digitsAt(text, year->second + 1, 1, 2);
  if (!month || !separatorAt(text, month->second)) return std::nullopt;
  auto day = digitsAt(text, month->second + 1, 1, 2);
  if (!day) return std::nullopt;
  // The end of the text is not checked, so anything after the day, such as a time, is ignored.
  return dayText(year->first, month->first, day->first);
}

std::optional<std::string> dayFirst(std::string_view text) {
  auto day = digitsAt(text, 0, 1, 2);
  if (!day || !separatorAt(text, day->second)) return std::nullopt;
  auto month = digitsAt(text, day->second + 1, 1, 2);
  if (!month || !separatorAt(text, month->second)) return std::nullopt;
  auto year = digitsAt(text, month->second + 1, 2, 4);
  size_t yearDigits = year ? year->second - month->second - 1 : 0;
  // Day-first must use the whole text, and its year must have 2 or 4 digits. A two-digit year such
  // as 24 becomes 2024.
  if (!year || year->second != text.size() || yearDigits == 3) return std::nullopt;
  return dayText(yearDigits == 2 ? 2000 + year->first : year->first, month->first, day->first);
}

std::optional<std::string> excelSerial(std::string_view text) {
  // Requires exactly five whole digits, so a four-digit, year-like number is never taken as a
  // serial. A fractional part must be digits and is otherwise ignored.
  auto whole = digitsAt(text, 0, 5, 5);
  if (!whole) return std::nullopt;
  size_t end = whole->second;
  if (end < text.size()) {
    if (text[end] != '.' || end + 1 == text.size()) return std::nullopt;
    for (size_t i = end + 1; i < text.size(); ++i)
      if (!digit(text[i])) return std::nullopt;
  }
  return addDays("1899-12-30", whole->first);
}

}  // namespace

ImportNumber parseImportNumber(const std::string* cell) { return cell ? parseImportNumber(*cell) : ImportNumber{}; }

ImportNumber parseImportNumber(std::string_view cell) {
  std::string text = plainNumberText(cell);
  // A cell that cleans to nothing, such as a bare currency mark, is Blank rather than NotANumber.
  if (text.empty()) return {};
  return numberOf(text);
}

std::optional<int64_t> scaledImportNumber(const ImportNumber& x, int decimals) {
  if (!x.isNumber()) return std::nullopt;
  // Example: "12.5" with 2 decimals is mantissa 125, exponent −1, power 1, giving 1250.
  return scaled(Wide(x.mantissa), 1, x.exponent + decimals, x.negative);
}

std::optional<int64_t> scaledQuotient(const ImportNumber& a, const ImportNumber& b, int decimals) {
  if (!a.isNumber() || !b.isNumber() || b.mantissa == 0) return std::nullopt;
  // The signs combine by inequality, and b's exponent moves into the power. Example: a = 100, b =
  // 3, 2 decimals gives 10000 ÷ 3, which is 3333.
  return scaled(Wide(a.mantissa), Wide(b.mantissa), a.exponent + decimals - b.exponent, a.negative != b.negative);
}

std::optional<std::string> parseImportDate(std::string_view cell) {
  std::string text;
  // Digits are made western before matching, but grouping and currency marks are not removed as
  // they are for numbers.
  for (char32_t c : toCodePoints(trimBlanks(cell))) appendUtf8(text, westernDigit(c));
  if (auto day = yearFirst(text)) return day;
  // A year-first text out of range fits none of the other shapes either.
  if (auto day = dayFirst(text)) return day;
  return excelSerial(text);
}

}  // namespace qv
