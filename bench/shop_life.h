// The generated shop as its makers of commands see it: the profile drawn at
// opening, the calendar, the goods, and what the shop remembers of its own
// sales, buying and people.
//
// The shop reads its engine the way the page does (previewSale for a
// basket's total, saleLines before a return, a drawer's balance before a
// refund, whose turn it is to approve), never to decide what happens next:
// every choice is drawn from the one splitmix64 stream. What it remembers
// itself is only ever a hint (recent sales, cards handed out, the request
// under way) checked against the engine when used, so a refused command
// leaves nothing to take back outside the goods.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/shop_goods.h"
#include "bench/shop_log.h"

namespace qv::bench {

struct Currency {
  int decimals;
  double lowMajor, highMajor;  // range of a typical owner's deposit
  double perPound;             // what one Egyptian pound is worth in it
  int64_t vatBp;               // the VAT rate of the country
};

struct Civil {
  int year;
  unsigned month, day;
};

// The other half of an exchange, made right after the first.
struct Exchange {
  std::string saleOpId;              // the sale whose goods come back
  std::string firstOpId;             // the command made first
  bool returnFirst = false;          // else the replacement sale went first
  std::vector<std::pair<size_t, int64_t>> lines;  // returned index and qty
};

struct SalesMemory {
  std::vector<std::string> customers;    // names credit sales go to
  // Rings of the last sales, coupon codes and gift cards, each with the
  // slot it writes next.
  std::vector<std::string> recentSales, coupons, giftCards;
  size_t nextSlot = 0, nextCoupon = 0, nextGift = 0;
  std::optional<Exchange> exchange;
};

struct Supplier {
  std::string id;
  int64_t lastDelivery = -1000;  // day
  int64_t weekday = 0;
};

// A purchase run through request, approval, quotes and an order; where it
// stands is read from the engine.
struct Workflow {
  std::string requestId, poId;
  size_t quotesWanted = 1;
};

enum class Stage { None, Waiting, Quoting, Ordering, Receiving, Done };

struct BuyingMemory {
  std::vector<Supplier> suppliers;
  std::vector<std::string> recentPurchases;  // a ring of purchase opIds
  size_t nextSlot = 0;
  std::optional<Workflow> workflow;
  int64_t invoiceNumber = 1000;
  // Where the workflow stands, read once per command (every maker asks).
  mutable uint64_t stageFor = UINT64_MAX;
  mutable Stage stage = Stage::None;
};

struct PeopleMemory {
  std::vector<std::string> names;   // one per staff id
  std::vector<int64_t> salaries;    // gross, per staff id
  std::vector<std::string> assets;  // ids bought and not yet disposed of
  std::string depreciatedMonth;     // the last month depreciation was posted for
};

// The main drawer's shifts, the opening balances, deposits the bank has yet
// to be matched against, recent expenses (the one now and then entered by
// mistake is reversed) and the recurring plans saved so far.
struct Deposit {
  std::string opId, month;
  int64_t amount = 0;
};

struct MoneyMemory {
  int64_t shiftDay = -1;  // the day the drawer's latest shift opened
  bool opened = false;
  std::vector<Deposit> deposits;  // oldest first
  std::vector<std::string> expenses;
  size_t nextExpense = 0;
  size_t plans = 0;
};

struct Lead {
  std::string id, name, phone;
  size_t stage = 0;
};

// A restaurant ticket under way: the one opened, and the one split off it.
struct TicketRun {
  std::string id, splitId;
  bool moved = false, split = false;
};

struct CustomerMemory {
  size_t recorded = 0;       // credit customers with a record, in order
  size_t devicesJoined = 0;  // devices of the profile that joined, in order
  std::vector<Lead> leads;
  std::vector<std::string> quotes;  // a ring of quote opIds
  size_t nextQuote = 0;
  std::optional<TicketRun> ticket;
  std::vector<std::string> deliveries;  // ids not yet delivered or returned
};

struct ShopLife::Life {
  SplitMix64 rng;

  // Profile, fixed at opening.
  Currency currency{};
  std::vector<Weighted<std::string>> moneyAccounts;
  std::vector<std::string> staff;
  std::vector<std::string> devices;
  std::vector<std::string> costCentres;
  double ccShare = 0;
  double phoneShare = 0;  // commands from phones on the LAN: no random UUID there
  double meanPerDay = 0;
  int64_t taxRateBp = 0;  // the VAT rate of the shop's country

  // The calendar.
  int64_t day = 0;  // days since 1970-01-01
  Civil civil{};
  std::string today;
  std::string openedOn;
  uint32_t actionsToday = 0, actionIndex = 0;

  // The command being made: its opId, and who sends it when the maker
  // decides (an approval is signed by whoever's turn it is).
  std::string opId;
  std::optional<std::string> actingAs;
  LedgerEngine* engine = nullptr;

  // What the shop's rules need to remember.
  std::string lockedThrough;
  uint64_t commandsMade = 0;
  size_t productsTypedIn = 0;  // the catalogue entered before trading
  std::optional<Goods> goods;
  SalesMemory sales;
  BuyingMemory buying;
  PeopleMemory people;
  MoneyMemory cash;
  CustomerMemory customers;
  Refusals refusals;

  explicit Life(uint64_t seed);
  std::string randomId(size_t length);
  std::string randomCode(size_t length);  // upper case, as coupon and card codes are
  std::string freshId();
  std::string actor(double ownerShare);
  int64_t amount();
  // `pounds` Egyptian pounds in the shop's currency, to whole minor units.
  int64_t money(double pounds) const;
  void nextDay();
  std::string lastMonthEnd() const;
  std::string month() const { return today.substr(0, 7); }
  const State& state() const { return engine->state(); }
  // The money account holding the most, of `accounts`, and what it holds.
  std::pair<std::string, int64_t> richest(std::initializer_list<std::string_view> accounts) const;
};

// Remembers `id` in a ring of the last `size` ids.
void remember(std::vector<std::string>& ring, size_t& next, std::string id, size_t size);
// A recent id of the ring, the newest ones likelier.
const std::string& recent(SplitMix64& rng, const std::vector<std::string>& ring, size_t next);

}  // namespace qv::bench
