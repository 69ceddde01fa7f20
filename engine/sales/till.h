// The till's payment split: how the money typed on the payment sheet covers
// a sale's due amount. Texts are read with the currency's money rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

struct PaymentSplit {
  int64_t card = 0, wallet = 0;
  std::optional<int64_t> received;  // cash typed; nothing when empty or unreadable
  int64_t rest = 0;                 // due less card and wallet
  int64_t cashUsed = 0, change = 0, credit = 0;
  // Card or wallet unreadable, or together above the due amount.
  bool bad = false;
};

PaymentSplit paymentSplit(int64_t due, std::string_view card, std::string_view wallet, std::string_view received,
                          std::string_view currency);

}  // namespace qv
