// What the generated shop buys, and what stocks its shelves: each supplier
// delivers once a week on its own day (a late one any day after), an
// invoice of staples from the supplier's share of the catalogue, in packs
// where there are packs, with the shop's VAT on every line, paid in part
// and the rest owed; now and then a request goes through approval, supplier
// quotes and an order, and its goods arrive against the order in one or two
// deliveries (shop_requests). Goods go back to suppliers now and then, and
// what is owed is paid off from the bank or the drawer.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bench/shop_buying.h"
#include "engine/books/books.h"

namespace qv::bench {

namespace {

bool due(const Supplier& s, int64_t day) {
  return day - s.lastDelivery >= 9 || (day - s.lastDelivery >= 7 && (day + 4) % 7 == s.weekday);
}

Supplier* dueSupplier(Life& life) {
  for (auto& s : life.buying.suppliers)
    if (due(s, life.day)) return &s;
  return nullptr;
}

bool supplierDue(const Life& life) {
  return life.goods->productCount() > 0 &&
         std::any_of(life.buying.suppliers.begin(), life.buying.suppliers.end(),
                     [&](const Supplier& s) { return due(s, life.day); });
}

// A product of supplier `which` of `of`: the catalogue is shared out among
// them in turn, staples first.
std::optional<uint32_t> productOf(Life& life, size_t which, size_t of) {
  for (int tries = 0; tries < 8; ++tries) {
    size_t i = life.goods->popularProduct() / of * of + which;
    if (i < life.goods->productCount()) return uint32_t(i);
  }
  return std::nullopt;
}

// A line as the invoice states it: packs of a packed product, kilograms of
// weighed goods, else pieces, more for a busier shop; the cost near what
// the product costs now.
Bought boughtLine(Life& life, uint32_t index) {
  const ProductModel& p = life.goods->product(index);
  SplitMix64& rng = life.rng;
  double busy = life.meanPerDay / 200;
  auto some = [&](int64_t least, int64_t most) { return int64_t(double(least + int64_t(rng.below(uint64_t(most - least)))) * busy) + 1; };
  Bought b{index, 0, std::llround(double(p.unitCost) * (0.95 + 0.1 * rng.unit())), 0, {}};
  if (!p.packs.empty() && rng.chance(0.7)) {
    const PackModel& pack = p.packs[rng.below(p.packs.size())];
    b.qty = some(2, 10) * 1000;
    b.unit = pack.id;
    b.unitCost = std::llround(double(b.unitCost * pack.factor) * (0.92 + 0.08 * rng.unit()));
    b.baseQty = b.qty * pack.factor;
  } else {
    b.baseQty = b.qty = (p.weighed ? some(5, 40) : some(12, 120)) * 1000;
  }
  return b;
}

// Part paid from the bank or the drawer, never more than what the lines
// cost before tax, so it never exceeds the total; the rest is owed.
void payPart(Life& life, CommandText& command, const std::vector<Bought>& lines) {
  int64_t cost = 0;
  for (const auto& b : lines) cost += b.unitCost * b.qty / 1000;
  double share = life.rng.unit() < 0.3 ? 0 : life.rng.chance(0.7) ? 0.3 + 0.4 * life.rng.unit() : 1;
  auto [account, held] = life.richest({"BANK", "CASH:main"});
  int64_t paid = std::min(int64_t(double(cost) * share), held);
  if (paid > 0) writeMoneyParts(command, "payments", {{account, paid}});
}

void makeDelivery(Life& life, CommandText& command) {
  Supplier& supplier = *dueSupplier(life);
  supplier.lastDelivery = life.day;
  size_t which = size_t(&supplier - life.buying.suppliers.data());
  std::vector<Bought> lines;
  std::set<uint32_t> taken;
  for (int n = 10 + int(life.rng.below(31)); n; --n)
    if (auto index = productOf(life, which, life.buying.suppliers.size()); index && taken.insert(*index).second)
      lines.push_back(boughtLine(life, *index));
  size_t place = life.goods->placeCount() > 1 && life.rng.chance(0.25) ? 1 + life.rng.below(life.goods->placeCount() - 1) : 0;
  writePurchase(life, command, place, lines, supplier.id, {});
}

size_t placeNamed(const Goods& goods, std::string_view name) {
  for (size_t p = 0; p < goods.placeCount(); ++p)
    if (goods.placeName(p) == name) return p;
  return 0;
}

// Goods sent back against a recent invoice, a few pieces of one line that
// the place still holds; or, failing that, a piece at average cost with no
// invoice named.
void makePurchaseReturn(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  Goods& goods = *life.goods;
  for (int tries = 0; tries < 5; ++tries) {
    const std::string& opId = recent(rng, life.buying.recentPurchases, life.buying.nextSlot);
    auto found = life.state().purchases.find(opId);
    if (found == life.state().purchases.end()) continue;
    const Purchase& purchase = found->second;
    const PurchaseLine& line = purchase.lines[rng.below(purchase.lines.size())];
    size_t place = placeNamed(goods, purchase.loc);
    auto index = goods.indexOf(line.sku);
    int64_t most = index ? std::min(line.qty - line.rQty, goods.qtyAt(place, *index)) : 0;
    if (most < 1000) continue;
    int64_t qty = 1000 * (1 + int64_t(rng.below(uint64_t(std::min<int64_t>(12, most / 1000)))));
    command.text("loc", purchase.loc);
    command.number("taxRateBp", purchase.taxRateBp);
    command.list("lines");
    command.item();
    command.text("sku", line.sku);
    command.number("qty", qty);
    command.close();
    command.close();
    command.text("supplierId", purchase.supplierId.value_or(""));
    command.text("purchaseOpId", opId);
    goods.move(place, *index, -qty);
    return;
  }
  uint32_t index = goods.stockedProduct(0);
  int64_t qty = std::min<int64_t>(1000, goods.qtyAt(0, index));
  command.text("loc", "shop");
  command.number("taxRateBp", life.taxRateBp);
  command.list("lines");
  command.item();
  command.text("sku", goods.product(index).sku);
  command.number("qty", qty);
  command.close();
  command.close();
  command.text("supplierId", life.buying.suppliers.front().id);
  goods.move(0, index, -qty);
}

bool haveRecentPurchases(const Life& life) { return !life.buying.recentPurchases.empty() && life.goods->stockedAt(0); }

const Supplier* owedSupplier(const Life& life) {
  for (const auto& s : life.buying.suppliers)
    if (supplierBalance(life.state(), s.id) > 0) return &s;
  return nullptr;
}

bool supplierOwed(const Life& life) { return owedSupplier(life) && life.richest({"BANK", "CASH:main"}).second > 0; }

void makeSupplierPayment(Life& life, CommandText& command) {
  const Supplier& supplier = *owedSupplier(life);
  int64_t owed = supplierBalance(life.state(), supplier.id);
  auto [account, held] = life.richest({"BANK", "CASH:main"});
  int64_t amount = std::min(owed, held);
  if (life.rng.chance(0.4)) amount = std::max<int64_t>(1, amount / 2);
  command.text("supplierId", supplier.id);
  command.number("amount", amount);
  command.text("from", account);
}

// Deliveries come when a supplier is due, so their weight only says how
// soon that day.
const CommandMaker kBuyingMakers[] = {
    {"purchase", 400, supplierDue, makeDelivery, 0.5},
    {"purchaseReturn", 15, haveRecentPurchases, makePurchaseReturn, 0.6},
    {"supplierPayment", 40, supplierOwed, makeSupplierPayment, 0.8},
};

}  // namespace

void writePurchase(Life& life, CommandText& command, size_t place, const std::vector<Bought>& lines,
                   const std::string& supplierId, std::string_view poId) {
  command.text("loc", life.goods->placeName(place));
  command.number("taxRateBp", life.taxRateBp);
  command.list("lines");
  for (const auto& b : lines) {
    command.item();
    command.text("sku", life.goods->product(b.product).sku);
    command.number("qty", b.qty);
    command.number("unitCost", b.unitCost);
    if (!b.unit.empty()) command.text("unit", b.unit);
    command.close();
    life.goods->move(place, b.product, b.baseQty);
  }
  command.close();
  payPart(life, command, lines);
  command.text("supplierId", supplierId);
  if (life.rng.chance(0.8)) command.text("supplierRef", "INV-" + std::to_string(++life.buying.invoiceNumber));
  if (!poId.empty()) command.text("poId", poId);
  remember(life.buying.recentPurchases, life.buying.nextSlot, life.opId, 60);
}

std::span<const CommandMaker> buyingMakers() { return kBuyingMakers; }

}  // namespace qv::bench
