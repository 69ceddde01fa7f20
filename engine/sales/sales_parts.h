// Pieces the files of the sales area share: code texts, money lists of
// payments and refunds, the coupon check, and the rule that values a return.
// Internal to the area; other areas use sales.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/log/building.h"
#include "engine/log/meta.h"
#include "engine/sales/sales.h"
#include "engine/state/sale_records.h"

namespace qv {

// A coupon or gift-card code as typed: trimmed, letters upper-cased.
std::string codeOf(std::string_view typed);
std::string codeOf(const Json* typed);
// minLength to maxLength of "A"-"Z", "0"-"9" and "-".
bool isCode(std::string_view code, size_t minLength, size_t maxLength);

// A line's note as a sale keeps it (base/text.h).
inline std::string_view keptNote(std::string_view note) {
  constexpr size_t kMaxNoteUnits = 200;
  return keptText(note, kMaxNoteUnits);
}

// A whole number of 1 or more, or nothing.
std::optional<int64_t> wholeAtLeastOne(const Json* v);

// The coupon under `code` (already normalised) or nullptr.
const Coupon* findCoupon(const State& state, std::string_view code);
// The coupon's amount on net total `total`, or the refusing code raised.
int64_t couponAmount(const State& state, std::string_view code, int64_t total, std::string_view day,
                     std::string_view customer);

// What returning k of a line's Q units gives back of an amount X of which R
// went back already: the rest when the returns reach Q, else a rounded share.
int64_t returnedShare(int64_t amount, int64_t returned, int64_t k, int64_t lineQty, int64_t qtyReturned);

// What a return of the command's lines values, line by line, checked as a
// return checks them ("BAD_LINE_INDEX", "DUPLICATE_LINE", ...).
struct ReturnedLine {
  size_t index = 0;
  int64_t qty = 0, net = 0, tax = 0, cost = 0;
};
const Sale* findSale(const State& state, std::string_view opId);

// A sale as it was sealed, read back from its event, with the returned
// counters the state keeps.
struct SoldLine {
  std::string sku;  // a product, or "*open*"
  SaleLine amounts;
  std::optional<std::string> unit;  // the pack, with the quantity in packs
  std::optional<int64_t> uQty;
  std::optional<std::string> name;  // an open item's name
  bool restockable = true;          // not made from a recipe, no add-ons
};
struct SoldSale {
  std::string loc;
  std::optional<std::string> customerId, ticketId;
  std::vector<SoldLine> lines;
};
SoldSale soldSale(const Sale& sale);

std::vector<ReturnedLine> valuedReturn(const SoldSale& sale, const Json* lines);

// The best offer for a line of a product in `category` ("" for none).
std::optional<OfferChoice> bestOffer(const State& state, std::string_view sku, std::string_view category,
                                     int64_t baseQty, int64_t unitPrice, int64_t lineQty, std::string_view day);
// The category a product's record names, "" when none.
std::string productCategory(const State& state, std::string_view sku);

// The facts of each file of the area; sale_facts.cpp joins them.
std::span<const MetaFact> offerFacts();
std::span<const MetaFact> couponFacts();
std::span<const MetaFact> giftFacts();

}  // namespace qv
