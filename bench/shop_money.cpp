// The generated shop's money outside its sales and buying: the main
// drawer's shift, opened each morning on what was left in it and closed
// each evening on a blind count that is now and then a little short or
// over; the opening balances entered in the first days; small expenses
// every day, one of them now and then reversed as a mistake; cash taken to
// the bank, whose deposits are matched to the bank's statement once the
// month is over; customers paying off what they bought on credit; the rare
// owner's drawing; and the rent and cleaning saved as recurring plans.
//
// The drawer is closed last thing in the day and opened first thing, so
// nothing that pays from it meets a closed shift.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/shop_makers.h"
#include "engine/books/books.h"
#include "engine/money/money.h"

namespace qv::bench {

namespace {

constexpr std::string_view kDrawer = "CASH:main";

const char* const kExpenseCategories[] = {"نظافة", "مواصلات", "شاي وقهوة", "كهربا", "صيانة", "أكياس", "Internet",
                                          "Transport"};
const char* const kReverseReasons[] = {"اتسجل مرتين", "المبلغ غلط", "entered twice", "wrong amount"};

bool drawerOpen(const Life& life) { return drawerState(life.state(), kDrawer) == "open"; }

// What the cashier counts: what the drawer holds, now and then a little
// more or less.
int64_t counted(Life& life, double offShare) {
  int64_t held = balance(life.state(), kDrawer);
  if (!life.rng.chance(offShare)) return held;
  int64_t off = life.money(double(1 + life.rng.below(20)));
  return life.rng.chance(0.6) ? std::max<int64_t>(0, held - off) : held + off;
}

void makeOpenShift(Life& life, CommandText& command) {
  life.cash.shiftDay = life.day;
  command.text("shiftId", "SH-" + life.today);
  command.text("drawer", kDrawer);
  command.number("counted", counted(life, 0.02));
}

void makeCloseShift(Life& life, CommandText& command) {
  command.text("shiftId", "SH-" + dayTextOf(life.cash.shiftDay));
  command.number("counted", counted(life, 0.15));
}

bool never(const Life&) { return false; }

const CommandMaker kOpenShift{"openShift", 1, never, makeOpenShift, 0.3};
const CommandMaker kCloseShift{"closeShift", 1, never, makeCloseShift, 0.3};

// Once, in the first commands of the books: the money and debts the shop
// had before.
bool openingDue(const Life& life) { return !life.cash.opened && life.commandsMade < 20; }

void makeOpening(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  life.cash.opened = true;
  command.list("money");
  for (std::string_view account : {kDrawer, std::string_view("BANK")}) {
    command.item();
    command.text("account", account);
    command.number("amount", account == kDrawer ? life.money(double(500 + rng.below(2500))) : life.amount());
    command.close();
  }
  command.close();
  command.list("customers");
  for (uint64_t n = 1 + rng.below(3); n; --n) {
    command.item();
    command.text("id", life.sales.customers[rng.below(life.sales.customers.size())]);
    command.number("amount", life.money(double(100 + rng.below(2000))));
    command.close();
  }
  command.close();
  command.list("suppliers");
  command.item();
  command.text("id", life.buying.suppliers[rng.below(life.buying.suppliers.size())].id);
  command.number("amount", life.money(double(1000 + rng.below(20000))));
  command.close();
  command.close();
  life.actingAs = "owner";
}

bool drawerHolds(const Life& life) { return balance(life.state(), kDrawer) > 0; }

void makeExpense(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  std::string from = rng.chance(0.8) ? std::string(kDrawer) : life.richest({"BANK", kDrawer}).first;
  command.text("from", from);
  command.number("amount", std::min(life.money(double(10 + rng.below(290))), balance(life.state(), from)));
  command.text("category", kExpenseCategories[rng.below(std::size(kExpenseCategories))]);
  remember(life.cash.expenses, life.cash.nextExpense, life.opId, 50);
}

// Most of the drawer, in round hundreds, once it holds a few thousand.
bool cashPilesUp(const Life& life) { return balance(life.state(), kDrawer) > life.money(3000); }

void makeDeposit(Life& life, CommandText& command) {
  int64_t hundred = life.money(100);
  int64_t amount = balance(life.state(), kDrawer) * int64_t(50 + life.rng.below(40)) / 100 / hundred * hundred;
  life.cash.deposits.push_back({life.opId, life.month(), amount});
  command.text("from", kDrawer);
  command.text("to", "BANK");
  command.number("amount", amount);
}

// A credit customer pays part or all of what they owe; the odd one the
// cashier picked by mistake owes nothing and is refused.
bool creditSold(const Life& life) { return life.sales.recentSales.size() >= 100; }

void makeCustomerReceipt(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  const auto& names = life.sales.customers;
  std::string customer;
  int64_t owed = 0;
  for (size_t tries = 0; tries < names.size() && owed <= 0; ++tries) {
    customer = names[rng.below(names.size())];
    owed = customerBalance(life.state(), customer);
  }
  command.text("customerId", customer);
  command.number("amount", rng.chance(0.5) || owed < 2 ? std::max<int64_t>(owed, 1) : owed / 2);
  command.text("to", rng.chance(0.7) ? std::string(kDrawer) : pick(rng, life.moneyAccounts));
}

bool someMoney(const Life& life) { return life.richest({"BANK", kDrawer}).second > 0; }

void makeOwnerDraw(Life& life, CommandText& command) {
  auto [from, held] = life.richest({"BANK", kDrawer});
  command.text("from", from);
  command.number("amount", std::max<int64_t>(1, std::min(life.money(double(500 * (1 + life.rng.below(10)))), held / 2)));
  life.actingAs = "owner";
}

bool someExpenses(const Life& life) { return !life.cash.expenses.empty(); }

void makeReverse(Life& life, CommandText& command) {
  std::string target = recent(life.rng, life.cash.expenses, life.cash.nextExpense);
  for (int tries = 0; tries < 4 && isReversed(life.state(), target); ++tries)
    target = recent(life.rng, life.cash.expenses, life.cash.nextExpense);
  command.text("targetOpId", target);
  command.text("reason", kReverseReasons[life.rng.below(std::size(kReverseReasons))]);
  life.actingAs = "owner";
}

// The bank's statement of a month just over, matched early in the next.
bool statementDue(const Life& life) {
  return life.civil.day >= 3 && !life.cash.deposits.empty() && life.cash.deposits.front().month < life.month();
}

void makeReconcile(Life& life, CommandText& command) {
  auto& deposits = life.cash.deposits;
  auto over = std::find_if(deposits.begin(), deposits.end(), [&](const Deposit& d) { return d.month == life.month(); });
  command.text("account", "BANK");
  command.text("statement", "BANK " + deposits.front().month);
  command.list("matches");
  for (auto d = deposits.begin(); d != over; ++d) {
    // A deposit the engine refused never reached the bank.
    if (!life.engine->eventOf(d->opId) || reconciledIn(life.state(), d->opId)) continue;
    command.item();
    command.text("opId", d->opId);
    command.number("amount", d->amount);
    command.close();
  }
  command.close();
  deposits.erase(deposits.begin(), over);
  life.actingAs = "owner";
}

// The rent, then the weekly cleaning, saved once the shop has settled in.
bool planToSave(const Life& life) { return life.cash.plans < 2 && life.commandsMade > 500; }

void makeRecurringSet(Life& life, CommandText& command) {
  bool rent = life.cash.plans++ == 0;
  command.object("plan");
  command.text("id", rent ? "RC-rent" : "RC-cleaning");
  command.text("name", rent ? "إيجار المحل" : "Cleaning");
  command.text("kind", "expense");
  command.text("every", rent ? "month" : "week");
  command.number("day", rent ? 1 + int64_t(life.rng.below(28)) : 1 + int64_t(life.rng.below(7)));
  command.number("amount", life.money(double(rent ? 3000 + life.rng.below(12000) : 100 + life.rng.below(200))));
  command.text("category", rent ? "إيجار" : "نظافة");
  command.text("from", rent ? "BANK" : std::string(kDrawer));
  command.close();
  life.actingAs = "owner";
}

const CommandMaker kMoneyMakers[] = {
    {"opening", 100000, openingDue, makeOpening, 1},
    {"expense", 300, drawerHolds, makeExpense, 0.4},
    {"moneyTransfer", 60, cashPilesUp, makeDeposit, 0.8},
    {"customerReceipt", 80, creditSold, makeCustomerReceipt, 0.5},
    {"ownerDraw", 8, someMoney, makeOwnerDraw, 1},
    {"reverse", 12, someExpenses, makeReverse, 1},
    {"reconcile", 300, statementDue, makeReconcile, 1},
    {"recurringSet", 30, planToSave, makeRecurringSet, 1},
};

}  // namespace

std::span<const CommandMaker> moneyMakers() { return kMoneyMakers; }

const CommandMaker* shiftFollowUp(const Life& life) {
  bool open = drawerOpen(life);
  if (!open && life.cash.shiftDay != life.day) return &kOpenShift;
  if (open && life.actionIndex + 1 >= life.actionsToday) return &kCloseShift;
  return nullptr;
}

}  // namespace qv::bench
