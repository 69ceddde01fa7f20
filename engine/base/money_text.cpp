// Money and quantity texts of the screens, and the currency table they use.
//
// Parsing is strict on purpose: a typed amount either reads exactly as
// digits with one optional fraction or gives nothing, so a stray letter or a
// fraction finer than the currency's minor unit is refused rather than
// guessed. The largest accepted text (ten digits and three decimals) stays
// well inside the safe-integer range. The Arabic decimal sign U+066B is not a
// separator: only "." and "," are.
#include "engine/base/money_text.h"

#include <array>

#include "engine/base/text.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

constexpr std::array<Currency, 8> kCurrencies = {{
    {"EGP", "ج", "EGP", "جنيه مصري", "Egyptian pound", 2},
    {"SAR", "ر.س", "SAR", "ريال سعودي", "Saudi riyal", 2},
    {"USD", "$", "USD", "دولار أمريكي", "US dollar", 2},
    {"AED", "د.إ", "AED", "درهم إماراتي", "UAE dirham", 2},
    {"KWD", "د.ك", "KWD", "دينار كويتي", "Kuwaiti dinar", 3},
    {"QAR", "ر.ق", "QAR", "ريال قطري", "Qatari riyal", 2},
    {"BHD", "د.ب", "BHD", "دينار بحريني", "Bahraini dinar", 3},
    {"OMR", "ر.ع", "OMR", "ريال عماني", "Omani rial", 3},
}};

constexpr int kMoneyWholeDigits = 10;
constexpr int kQtyWholeDigits = 7;
constexpr int kQtyDecimals = 3;

int64_t pow10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Arabic-Indic digits read as ASCII ones; every other code point unchanged.
std::u32string withAsciiDigits(std::string_view text) {
  std::u32string cps = toCodePoints(text);
  for (char32_t& cp : cps)
    if (cp >= 0x0660 && cp <= 0x0669) cp = U'0' + (cp - 0x0660);
  return cps;
}

bool isAsciiDigit(char32_t cp) { return cp >= U'0' && cp <= U'9'; }

// Reads 1..maxDigits ASCII digits at `pos`; returns how many were read
// (0 when too few or too many) and adds them to `value`.
size_t readDigits(std::u32string_view cps, size_t pos, int maxDigits, int64_t& value) {
  size_t end = pos;
  while (end < cps.size() && isAsciiDigit(cps[end])) ++end;
  const size_t count = end - pos;
  if (count == 0 || count > size_t(maxDigits)) return 0;
  for (size_t i = pos; i < end; ++i) value = value * 10 + (cps[i] - U'0');
  return count;
}

// "whole[.,fraction]" between optional blanks (those of JavaScript's \s), as
// a count of 10^-decimals.
std::optional<int64_t> parseScaled(std::string_view text, int wholeDigits, int decimals) {
  const std::u32string all = withAsciiDigits(text);
  std::u32string_view cps = all;
  while (!cps.empty() && isJsBlank(cps.front())) cps.remove_prefix(1);
  while (!cps.empty() && isJsBlank(cps.back())) cps.remove_suffix(1);

  int64_t whole = 0;
  size_t pos = readDigits(cps, 0, wholeDigits, whole);
  if (pos == 0) return std::nullopt;
  int64_t fraction = 0;
  int fractionDigits = 0;
  if (pos < cps.size() && (cps[pos] == U'.' || cps[pos] == U',')) {
    const size_t read = readDigits(cps, pos + 1, decimals, fraction);
    if (read == 0) return std::nullopt;
    fractionDigits = int(read);
    pos += 1 + read;
  }
  if (pos != cps.size()) return std::nullopt;
  return whole * pow10(decimals) + fraction * pow10(decimals - fractionDigits);
}

// Digits of `value` with "," between groups of three.
std::string groupedThousands(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

std::span<const Currency> currencies() { return kCurrencies; }

const Currency& currencyInfo(std::string_view code) {
  for (const Currency& c : kCurrencies)
    if (c.code == code) return c;
  return kCurrencies.front();
}

std::optional<int64_t> parseMoney(std::string_view text, std::string_view currency) {
  return parseScaled(text, kMoneyWholeDigits, currencyInfo(currency).decimals);
}

std::optional<int64_t> parseQty(std::string_view text) {
  const auto qty = parseScaled(text, kQtyWholeDigits, kQtyDecimals);
  if (qty == 0) return std::nullopt;
  return qty;
}

std::string formatMoney(int64_t amount, std::string_view currency) {
  const int decimals = currencyInfo(currency).decimals;
  const uint64_t scale = uint64_t(pow10(decimals));
  // Negating in unsigned arithmetic keeps INT64_MIN defined.
  const uint64_t magnitude = amount < 0 ? 0 - uint64_t(amount) : uint64_t(amount);
  std::string out = amount < 0 ? "-" : "";
  out += groupedThousands(magnitude / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(magnitude % scale);
    out.append(".").append(size_t(decimals) - fraction.size(), '0').append(fraction);
  }
  return out;
}

}  // namespace qv
