#include "engine/sales/till.h"

#include <algorithm>

#include "engine/base/money_text.h"

namespace qv {

namespace {

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// An empty field is nothing paid that way; an unreadable one spoils the split.
std::optional<int64_t> paidBy(std::string_view text, std::string_view currency) {
  if (blank(text)) return 0;
  return parseMoney(text, currency);
}

}  // namespace

PaymentSplit paymentSplit(int64_t due, std::string_view card, std::string_view wallet, std::string_view received,
                          std::string_view currency) {
  PaymentSplit split;
  std::optional<int64_t> byCard = paidBy(card, currency), byWallet = paidBy(wallet, currency);
  split.card = byCard.value_or(0);
  split.wallet = byWallet.value_or(0);
  split.bad = !byCard || !byWallet || split.card + split.wallet > due;
  if (!blank(received)) split.received = parseMoney(received, currency);
  split.rest = due - split.card - split.wallet;
  int64_t owed = std::max<int64_t>(0, split.rest);
  split.cashUsed = split.received ? std::min(*split.received, owed) : owed;
  split.change = split.received ? *split.received - split.cashUsed : 0;
  split.credit = split.rest - split.cashUsed;
  return split;
}

}  // namespace qv
