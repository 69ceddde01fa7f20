// Sales and returns, and the promotions a sale uses: offers, coupons and gift
// cards. Building steps for "sale", "saleReturn", "offerUpsert",
// "couponUpsert" and "giftCardIssue", the facts they record, and the queries
// of the area. Queries return copies (plain values or canonical JSON text).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/building.h"
#include "engine/log/meta.h"

namespace qv {

void buildSale(Building& building, const Json& command, Built& out);
void buildSaleReturn(Building& building, const Json& command, Built& out);
void buildOfferUpsert(Building& building, const Json& command, Built& out);
void buildCouponUpsert(Building& building, const Json& command, Built& out);
void buildGiftCardIssue(Building& building, const Json& command, Built& out);

// What previewSale shows of a built sale: the priced lines, `net`, `tax`,
// `total` and, when a coupon applied, `coupon`; canonical JSON text.
std::string salePreview(const Built& built);

struct OfferChoice {
  std::string id, name;
  int64_t amount = 0;
};
// The best offer for a line of `sku` on `day`: baseQty in thousandths of the
// base unit, unitPrice and lineQty as the line gives them (a pack's price and
// quantity in packs when it names a pack).
std::optional<OfferChoice> offerFor(const State& state, std::string_view sku, int64_t baseQty, int64_t unitPrice,
                                    int64_t lineQty, std::string_view day);

// The coupon's amount on a net total, or the coupon code that refuses it.
struct CouponQuote {
  std::optional<int64_t> amount;
  std::string error;
};
CouponQuote couponQuote(const State& state, std::string_view code, int64_t total, std::string_view day,
                        std::string_view customer);

struct ReturnQuote {
  int64_t net = 0, tax = 0, total = 0;
};
// What a return of `lines` (each `index` and `qty`) would refund; refused
// with the same codes as "saleReturn".
ReturnQuote returnQuote(const State& state, std::string_view saleOpId, const Json& lines);

struct SaleLineLeft {
  std::string sku;
  int64_t qty = 0, left = 0;
  std::optional<std::string> unit;
  std::optional<int64_t> uQty;
};
// Nothing for a sale that is not in the log.
std::optional<std::vector<SaleLineLeft>> saleLines(const State& state, std::string_view saleOpId);

struct OpenItemSuggestion {
  std::string name;
  int64_t price = 0;  // unit price of one base unit
  int64_t count = 0, qty = 0;
};
// Open items sold at one price at least `minCount` times whose name is no
// product's name; most often sold first.
std::vector<OpenItemSuggestion> openItemSuggestions(const State& state, int64_t minCount);

std::vector<std::string> offers(const State& state);   // records, in order of creation
std::vector<std::string> coupons(const State& state);  // records with `used`, by code
// Balance of the card (code trimmed and upper-cased), or nothing.
std::optional<int64_t> giftBalance(const State& state, std::string_view code);
struct GiftCard {
  std::string code;
  int64_t balance = 0;
  std::optional<std::string> until;
};
std::vector<GiftCard> giftCards(const State& state);  // by code

// The snapshot's members `sales`, `offers` and `coupons`.
Json saleRecords(const State& state, JsonAlloc& alloc);
Json offerRecords(const State& state, JsonAlloc& alloc);
Json couponRecords(const State& state, JsonAlloc& alloc);

// The facts this area records (engine/areas.cpp lists every area's).
std::span<const MetaFact> salesFacts();  // offers, coupons and gift cards too

}  // namespace qv
