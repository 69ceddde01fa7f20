// The records the sales area keeps in the state: sales with their returned
// counters, offers with their indexes, coupons with their use counts, and
// the groups of open items that may become products.
//
// A sale keeps little: a view of its sealed event, which the log holds, and
// its customer. What a line sold (sku, pack, name, amounts) is read back
// from that event when a return, a query or the snapshot needs it; a sale
// something of which went back also keeps its lines' amounts and returned
// counters. A state-only replay keeps no log but reads the one it replays,
// so it checks returns exactly as a live engine does.
//
// Invariants (the applying step only records facts that keep them, whether
// sealed here or checked on arrival from another device): every sale line
// has qty > 0 and net, tax, cost >= 0; each returned counter lies between 0
// and its line's amount, so a return can always be valued without going
// below zero. An offer sits in exactly one list of the index: its sku's or
// its category's.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct SaleLine {
  int64_t qty = 0;  // thousandths of the base unit
  int64_t net = 0, tax = 0, cost = 0;
  int64_t rQty = 0, rNet = 0, rTax = 0, rCost = 0;
};

struct Sale {
  std::string_view event;  // the sealed sale's canonical text
  std::optional<std::string> customerId;
  std::vector<SaleLine> lines;  // empty until something of the sale is returned
};

struct Offer {
  std::string record;  // canonical text, as sealed
  std::string name, kind;
  int64_t value = 0, buy = 0, free = 0;
  std::optional<std::string> sku, category;
  std::string from, to;
  bool active = true;
  size_t order = 0;  // position among offers in order of first creation
};

// Offers by id, and their positions by product and by category, so the best
// offer for a line reads only the offers that could apply to it.
struct OfferBook {
  std::map<std::string, Offer, std::less<>> byId;
  std::vector<std::string> created;  // ids in order of first creation
  std::map<std::string, std::vector<size_t>, std::less<>> bySku, byCategory;
};

struct Coupon {
  std::string record;  // canonical text, as sealed (without `used`)
  std::string kind;
  int64_t value = 0, minTotal = 0;
  std::optional<int64_t> maxUses;
  std::optional<std::string> customerId;
  std::string from, to;
  bool active = true;
  int64_t used = 0;
};

// Open-item lines grouped by name and unit price, in order of first sale.
struct OpenItemGroup {
  std::string name;
  int64_t price = 0;
  int64_t count = 0, qty = 0;
};
struct OpenItems {
  std::vector<OpenItemGroup> groups;
  std::map<std::pair<std::string, int64_t>, size_t> index;
};

}  // namespace qv
