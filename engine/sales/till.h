// The till's rules: what a line of the open sale costs, how the money typed
// on the payment sheet covers the due amount, and how a whole return goes
// back the way the sale was paid. Texts are read with the currency's rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/books/accounts.h"
#include "engine/state/state.h"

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

// A line of the open sale priced for the engine: the unit price (a quote's
// fixed price, a quick item's typed price, else the pack's or product's,
// wholesale when chosen and set), the discount (the quote's, else the line's
// percent of unit price × quantity, rounded down) and the amount before it.
struct TillLine {
  std::string sku;
  std::optional<std::string> unit, name;
  int64_t qty = 0;  // thousandths of the line's unit
  int64_t unitPrice = 0, discount = 0, amount = 0;
};

// Each cart line: `sku`, `qty` (thousandths), `disc` (0–100), optional
// `unit`, `ws`, `name`, `price` (a quick item's) and `q` (`unitPrice`,
// `discount` fixed by a quote).
std::vector<TillLine> priceTillLines(const State& state, const Json& cart);

// Refunds for returning `total` of a sealed sale: card, wallet and cash as
// it took them (a gift card's part comes back as cash, having no account a
// refund can go to); a customer's credit part is left to the return's AR
// line; what earlier part-returns leave unplaced goes to the drawer.
std::vector<MoneyPart> refundsByMethod(const Json& saleEvent, int64_t total);

}  // namespace qv
