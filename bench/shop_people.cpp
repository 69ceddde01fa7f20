// The generated shop's people and fixtures: its staff recorded in the first
// days (the first one is the manager who approves big requests), now and
// then one who leaves; advances from the drawer; the month's payroll near
// its end, taking back part of what each member owes, then paid from the
// bank; a few assets bought over the years, depreciated every month, now
// and then one sold off.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/shop_makers.h"
#include "engine/books/books.h"
#include "engine/staff/staff.h"

namespace qv::bench {

namespace {

// makeStaffUpsert picks from this list uniformly by index. Listing cashier twice makes it half of
// the roles drawn for anyone but the first member.
const char* const kRoles[] = {"cashier", "cashier", "stock", "accountant"};
const char* const kAssets[] = {"ثلاجة عرض", "مكيف", "ميزان إلكتروني", "Cash register", "Delivery scooter",
                               "رفوف معدن", "كاميرات مراقبة", "Laptop"};
// The useful life given to a bought asset is one of these, picked uniformly: one to five years.
const int64_t kLifeMonths[] = {12, 24, 36, 60};

// An id the engine has no record of counts as inactive, so an unrecorded member is left out of
// activeCount and of payroll.
bool isActive(const State& state, std::string_view id) {
  auto it = state.staff.find(id);
  return it != state.staff.end() && it->second.active;
}

// True while the engine holds fewer members than the generated roster. With its high weight, the
// roster gets recorded in the first days.
bool staffToRecord(const Life& life) { return life.state().staff.size() < life.staff.size(); }

// Records the first roster id the engine lacks. Index 0 always gets the manager role, and
// shop_requests puts that member in the big-request approval chain.
void makeStaffUpsert(Life& life, CommandText& command) {
  size_t i = 0;
  while (i + 1 < life.staff.size() && life.state().staff.count(life.staff[i])) ++i;
  // Four random 64-bit words, each printed as 16 zero-padded hex digits, make a 64-character code
  // hash. part holds 16 digits plus the terminator.
  std::string hash;
  for (int n = 0; n < 4; ++n) {
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", (unsigned long long)life.rng.next());
    hash += part;
  }
  command.object("staff");
  command.text("id", life.staff[i]);
  command.text("name", life.people.names[i]);
  command.text("role", i == 0 ? "manager" : kRoles[life.rng.below(std::size(kRoles))]);
  command.text("codeHash", hash);
  command.boolean("active", true);
  command.close();
  life.actingAs = "owner";
}

size_t activeCount(const Life& life) {
  // Counts roster ids whose engine record is active. An id missing from the engine counts as
  // inactive.
  return size_t(std::count_if(life.staff.begin(), life.staff.end(), [&](const auto& id) { return isActive(life.state(), id); }));
}

// Someone other than the manager leaves, while most are still there.
bool someoneMayLeave(const Life& life) {
  // With 6 on the roster and 5 active, 15 > 12, so someone may leave. With 4 active, 12 > 12
  // fails, so at most two of six ever leave.
  return life.staff.size() > 4 && !staffToRecord(life) && activeCount(life) * 3 > life.staff.size() * 2;
}

void makeStaffDisable(Life& life, CommandText& command) {
  // Draws from 1 to size-1, so the manager at index 0 is never disabled.
  size_t i = 1 + life.rng.below(life.staff.size() - 1);
  while (!isActive(life.state(), life.staff[i])) i = 1 + i % (life.staff.size() - 1);
  command.text("id", life.staff[i]);
  life.actingAs = "owner";
}

bool drawerHolds(const Life& life) { return !life.state().staff.empty() && balance(life.state(), "CASH:main") > 0; }

void makeStaffAdvance(Life& life, CommandText& command) {
  size_t i = life.rng.below(life.staff.size());
  // A base of 200 to 2000 in steps of 100 goes through life.money. It is then capped at what
  // CASH:main holds, so an advance never exceeds the drawer.
  int64_t amount = std::min(life.money(double(100 * (2 + life.rng.below(19)))), balance(life.state(), "CASH:main"));
  command.text("staffId", life.staff[i]);
  command.text("name", life.people.names[i]);
  command.number("amount", amount);
  command.text("from", "CASH:main");
}

bool payrollDue(const Life& life) {
  // Due from day 25 until the engine reports the month's payroll done, and only while someone is
  // active.
  return life.civil.day >= 25 && !payrollDone(life.state(), life.month()) && activeCount(life) > 0;
}

// Every active member's gross; insurance withheld from some; a third of
// the gross at most taken back against advances.
void makePayrollRun(Life& life, CommandText& command) {
  command.text("month", life.month());
  command.list("items");
  for (size_t i = 0; i < life.staff.size(); ++i) {
    if (!isActive(life.state(), life.staff[i])) continue;
    int64_t gross = life.people.salaries[i];
    // The member's party balance under ADVANCES. A positive value is read as money still owed.
    int64_t owed = partyBalance(life.state(), "ADVANCES", life.staff[i]);
    command.item();
    command.text("staffId", life.staff[i]);
    command.text("name", life.people.names[i]);
    command.number("gross", gross);
    // About 40% of lines withhold 11% of gross: a gross of 9000 gives 990.
    if (life.rng.chance(0.4)) command.number("deductions", gross * 11 / 100);
    // Repayment is capped at a third of gross. Owing 5000 on a gross of 9000 takes back 3000 and
    // leaves 2000 for later months.
    if (owed > 0) command.number("advance", std::min(owed, gross / 3));
    command.close();
  }
  command.close();
  life.actingAs = "owner";
}

bool wagesOwed(const Life& life) {
  // A negative PAYROLL_PAYABLE balance means wages are still outstanding. The richer of the bank
  // and the drawer must hold something to pay from.
  return balance(life.state(), "PAYROLL_PAYABLE") < 0 && life.richest({"BANK", "CASH:main"}).second > 0;
}

void makePayrollPay(Life& life, CommandText& command) {
  auto [account, held] = life.richest({"BANK", "CASH:main"});
  // Pays what is outstanding or what the account holds, whichever is less. With -12000 outstanding
  // and 8000 held, it pays 8000. The remaining -4000 keeps wagesOwed true for a later payment.
  command.number("amount", std::min(-balance(life.state(), "PAYROLL_PAYABLE"), held));
  command.text("from", account);
  command.text("month", life.month());
}

// The tracked asset list shrinks on disposal, so purchases can resume after a sale.
bool mayBuyAsset(const Life& life) { return life.goods->productCount() > 20 && life.people.assets.size() < 12; }

void makeAssetBuy(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  std::string id = "AS-" + life.randomId(6);
  // The base runs from 5000 to 80000 in steps of 1000 before life.money.
  int64_t cost = life.money(double(1000 * (5 + rng.below(76))));
  // The id is tracked before the command is sent, and makeAssetDispose later picks from this list.
  life.people.assets.push_back(id);
  command.object("asset");
  command.text("id", id);
  command.text("name", kAssets[rng.below(std::size(kAssets))]);
  command.number("cost", cost);
  command.number("lifeMonths", kLifeMonths[rng.below(std::size(kLifeMonths))]);
  // About 30% of assets get a salvage value of a tenth of their cost.
  if (rng.chance(0.3)) command.number("salvage", cost / 10);
  command.close();
  auto [account, held] = life.richest({"BANK", "CASH:main"});
  // Pays the full cost or half of it, capped at what the richest account holds. When both accounts
  // are empty, paid is 0 and no payments list is written.
  int64_t paid = std::min(rng.chance(0.5) ? cost : cost / 2, held);
  if (paid > 0) writeMoneyParts(command, "payments", {{account, paid}});
  command.text("supplierId", life.buying.suppliers[rng.below(life.buying.suppliers.size())].id);
  life.actingAs = "owner";
}

bool depreciationDue(const Life& life) {
  // Once a month from day 25. depreciatedMonth is set by the maker itself, not read back from the
  // engine.
  return life.civil.day >= 25 && !life.people.assets.empty() && life.people.depreciatedMonth != life.month();
}

void makeDepreciate(Life& life, CommandText& command) {
  // Marked before the command is sent, so this month is not depreciated twice even if the engine
  // refuses it.
  life.people.depreciatedMonth = life.month();
  command.text("month", life.month());
  life.actingAs = "owner";
}

bool someAssets(const Life& life) { return life.people.assets.size() >= 3; }

// An old fixture sold for about its book value, or thrown away for nothing.
void makeAssetDispose(Life& life, CommandText& command) {
  const auto& assets = life.state().assets;
  auto& held = life.people.assets;
  // The asset leaves the tracked list whatever the engine then does with the disposal.
  size_t which = life.rng.below(held.size());
  std::string id = held[which];
  held.erase(held.begin() + std::ptrdiff_t(which));
  auto it = assets.find(id);
  // Book value is cost minus what has been booked against it, or 0 when the engine has no such
  // asset.
  int64_t bookValue = it == assets.end() ? 0 : it->second.cost - it->second.booked;
  // One in five disposals is for nothing. Otherwise the price is 50% to 130% of book value: a book
  // value of 10000 with unit() at 0.25 gives 0.7, so 7000.
  int64_t price = life.rng.chance(0.2) ? 0 : std::llround(double(bookValue) * (0.5 + 0.8 * life.rng.unit()));
  command.text("assetId", id);
  command.number("price", price);
  // A destination account is named only when money comes in.
  if (price > 0) command.text("to", pick(life.rng, life.moneyAccounts));
  life.actingAs = "owner";
}

// Month-end makers fire within the days they are due.
const CommandMaker kPeopleMakers[] = {
    {"staffUpsert", 1000, staffToRecord, makeStaffUpsert, 1},
    {"staffDisable", 3, someoneMayLeave, makeStaffDisable, 1},
    {"staffAdvance", 8, drawerHolds, makeStaffAdvance, 0.7},
    {"payrollRun", 300, payrollDue, makePayrollRun, 1},
    {"payrollPay", 300, wagesOwed, makePayrollPay, 1},
    {"assetBuy", 6, mayBuyAsset, makeAssetBuy, 1},
    {"depreciate", 300, depreciationDue, makeDepreciate, 1},
    {"assetDispose", 4, someAssets, makeAssetDispose, 1},
};

}  // namespace

// The span views a static array, so it stays valid for the program's life.
std::span<const CommandMaker> peopleMakers() { return kPeopleMakers; }

}  // namespace qv::bench
