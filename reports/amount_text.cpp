// Both texts come from the one money formatter, so the decimals of a
// currency are decided in one place.
#include "reports/amount_text.h"

#include <algorithm>

#include "engine/base/money_text.h"

namespace qv {

std::string amountCell(int64_t amount, std::string_view currency) {
  return amount == 0 ? std::string() : formatMoney(amount, currency);
}

std::string csvAmount(int64_t amount, std::string_view currency) {
  std::string text = formatMoney(amount, currency);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

}  // namespace qv
