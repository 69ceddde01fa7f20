// Money and quantity as the screens read and write them. The engine counts
// money in integer minor units and never looks at the currency; only the
// texts here need its number of decimals (2, or 3 for KWD, BHD and OMR).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

struct Currency {
  std::string_view code;
  std::string_view arSymbol;
  std::string_view enSymbol;
  std::string_view arName;
  std::string_view enName;
  int decimals;
};

// Every currency a shop may choose, the default (EGP) first.
std::span<const Currency> currencies();

// The row of `code`; an unknown code gets the first row.
const Currency& currencyInfo(std::string_view code);

// Minor units from typed text: Arabic-Indic digits allowed, optional blanks
// around, one to ten whole digits, then "." or "," and at most as many digits
// as the currency has decimals. Anything else gives no amount.
std::optional<int64_t> parseMoney(std::string_view text, std::string_view currency);

// Thousandths of a base unit from typed text: one to seven whole digits and
// up to three after "." or ",". Zero gives no quantity.
std::optional<int64_t> parseQty(std::string_view text);

// "-1,234,567.89": grouped by threes, fraction always at full width.
std::string formatMoney(int64_t amount, std::string_view currency);

}  // namespace qv
