/*
 * Works out the till's money. It prices cart lines from a quoted price, an open item's own price
 * or the product record. It splits an amount due over card, wallet and cash fields typed as text.
 * It spreads a refund back over the ways a sale event was paid. Quantities count thousandths of a
 * unit: qty 1000 is one unit.
 */
#include "engine/sales/till.h"

#include <algorithm>

#include "engine/base/money_text.h"
#include "engine/base/primitives.h"
#include "engine/catalogue/catalogue.h"

namespace qv {

namespace {

// Only spaces and tabs count as blank, so an empty string is blank too.
bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// An empty field is nothing paid that way; an unreadable one spoils the split.
std::optional<int64_t> paidBy(std::string_view text, std::string_view currency) {
  if (blank(text)) return 0;
  return parseMoney(text, currency);
}

// An absent member gives nothing, so the caller can fall back to another price; a given one goes
// through requireNonNegative under the key's name.
std::optional<int64_t> moneyMember(const Json& object, std::string_view key) {
  const Json* v = member(object, key);
  if (!isGiven(v)) return std::nullopt;
  return requireNonNegative(v, key);
}

// The price of one of the line's units from the catalogue.
int64_t cataloguePrice(const State& state, std::string_view sku, const std::optional<std::string>& unit, bool ws) {
  auto text = product(state, sku);
  if (!text) throw EngineError("UNKNOWN_PRODUCT", std::string(sku));
  rapidjson::Document record;
  parseJson(*text, record, record.GetAllocator());
  const Json* priced = &record;
  if (unit) {
    priced = nullptr;
    if (const Json* units = member(record, "units"); units && units->IsArray())
      for (const auto& pack : units->GetArray())
        if (textMember(pack, "id") == std::optional<std::string_view>(*unit)) priced = &pack;
    if (!priced) throw EngineError("UNKNOWN_UNIT", std::string(sku) + "/" + *unit);
  }
  // A pack or product without a wholesale price falls back to its retail price, and to 0 when that
  // is missing too.
  if (ws)
    if (auto wholesale = moneyMember(*priced, "wholesale")) return *wholesale;
  return moneyMember(*priced, "price").value_or(0);
}

// floor(a × b / c) for non-negative a, b and positive c, without overflow.
int64_t mulDivFloor(int64_t a, int64_t b, int64_t c) { return int64_t((__int128(a) * b) / c); }

int64_t debitsOn(const Json& event, std::string_view account) {
  int64_t sum = 0;
  if (const Json* lines = member(event, "lines"); lines && lines->IsArray())
    for (const auto& line : lines->GetArray())
      if (textMember(line, "account") == std::optional<std::string_view>(account))
        if (const Json* debit = member(line, "debit"); debit && debit->IsInt64()) sum += debit->GetInt64();
  return sum;
}

}  // namespace

PaymentSplit paymentSplit(int64_t due, std::string_view card, std::string_view wallet, std::string_view received,
                          std::string_view currency) {
  PaymentSplit split;
  std::optional<int64_t> byCard = paidBy(card, currency), byWallet = paidBy(wallet, currency);
  split.card = byCard.value_or(0);
  split.wallet = byWallet.value_or(0);
  // The other fields are still filled when bad is set, with an unreadable part counted as 0.
  split.bad = !byCard || !byWallet || split.card + split.wallet > due;
  if (!blank(received)) split.received = parseMoney(received, currency);
  split.rest = due - split.card - split.wallet;
  // rest is negative when card and wallet pay more than is due, and owed is then 0.
  int64_t owed = std::max<int64_t>(0, split.rest);
  // Without a received amount, cash covers the whole rest. Example: due 1000, card 300, received
  // 500 gives rest 700, cashUsed 500, change 0 and credit 200; received 900 gives cashUsed 700 and
  // change 200.
  split.cashUsed = split.received ? std::min(*split.received, owed) : owed;
  split.change = split.received ? *split.received - split.cashUsed : 0;
  split.credit = split.rest - split.cashUsed;
  return split;
}

std::vector<TillLine> priceTillLines(const State& state, const Json& cart) {
  std::vector<TillLine> priced;
  // An empty array passes and gives no lines.
  if (!cart.IsArray()) throw EngineError("NO_LINES");
  for (const auto& line : cart.GetArray()) {
    TillLine out;
    out.sku = std::string(textMember(line, "sku").value_or(""));
    if (auto unit = textMember(line, "unit")) out.unit = std::string(*unit);
    if (auto name = textMember(line, "name")) out.name = std::string(*name);
    out.qty = requirePositive(member(line, "qty"), "qty");
    const Json* quote = member(line, "q");
    // A quoted line keeps its own price and discount as given; only unquoted lines read the
    // catalogue and the disc percent.
    if (isGiven(quote)) {
      out.unitPrice = requireNonNegative(member(*quote, "unitPrice"), "unitPrice");
      out.discount = requireNonNegative(member(*quote, "discount"), "discount");
    } else {
      const Json* ws = member(line, "ws");
      out.unitPrice = out.sku == OPEN_ITEM_SKU ? requireNonNegative(member(line, "price"), "price")
                                               : cataloguePrice(state, out.sku, out.unit, ws && ws->IsTrue());
      int64_t disc = std::min<int64_t>(requireNonNegative(member(line, "disc"), "disc"), 100);
      // disc is a percent capped at 100 and qty counts thousandths, so the divisor is 100 × 1000.
      // Example: unitPrice 250, qty 2000, disc 10 gives floor(250 × 20000 / 100000) = 50.
      out.discount = mulDivFloor(out.unitPrice, out.qty * disc, 100 * 1000);
    }
    // amount is before the discount: qty 1500 at 200 gives 300.
    out.amount = mulDivRound(out.unitPrice, out.qty, 1000);
    priced.push_back(std::move(out));
  }
  return priced;
}

std::vector<MoneyPart> refundsByMethod(const Json& saleEvent, int64_t total) {
  bool hasCustomer = false;
  if (const Json* meta = member(saleEvent, "meta"))
    if (const Json* sale = member(*meta, "sale")) hasCustomer = textMember(*sale, "customerId").has_value();
  // With a customer, the part the sale left on AR is taken off first and is not paid back as
  // money.
  int64_t rest = total - (hasCustomer ? debitsOn(saleEvent, "AR") : 0);
  std::vector<MoneyPart> refunds;
  // Gift-card payments are refunded as cash. Card comes first, then wallet, then cash, each up to
  // what the sale took that way.
  const MoneyPart took[] = {{"CARD", debitsOn(saleEvent, "CARD")},
                            {"WALLET", debitsOn(saleEvent, "WALLET")},
                            {"CASH:main", debitsOn(saleEvent, "CASH:main") + debitsOn(saleEvent, "GIFT_CARDS")}};
  for (const auto& part : took) {
    int64_t amount = std::min(std::max<int64_t>(rest, 0), part.amount);
    if (amount > 0) refunds.push_back({part.account, amount});
    rest -= amount;
  }
  // Example: a sale paid 600 by card and 400 in cash with no customer; a refund of 800 gives CARD
  // 600 and CASH:main 200. Any rest beyond what was taken goes to cash, joined to a last cash
  // part.
  if (rest > 0 && !hasCustomer) {
    if (!refunds.empty() && refunds.back().account == "CASH:main") refunds.back().amount += rest;
    else refunds.push_back({"CASH:main", rest});
  }
  return refunds;
}

}  // namespace qv
