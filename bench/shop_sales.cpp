// What the generated shop sells: baskets of 1 to 8 lines from what the
// shop floor holds (packs, weighed goods, drinks with add-ons, the odd open
// item), some with a line discount, a coupon or a gift card, paid in one or
// two money accounts or partly on a customer's account; returns of part or
// all of a recent sale; exchanges (a return and its replacement sale, in
// either order, linked both ways the engine allows); and the promotions the
// tills use: offers, coupons and gift cards.
//
// A basket is priced by the engine's previewSale, as the sale screen does,
// so payments add up to the cent whatever offers and coupons applied.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/shop_makers.h"
#include "engine/books/books.h"
#include "engine/sales/sales.h"

namespace qv::bench {

namespace {

struct BasketLine {
  std::string sku;
  int64_t qty = 0, unitPrice = 0, discount = 0;
  std::string unit, name, note;
  std::vector<std::string> mods;
};

struct Basket {
  std::vector<BasketLine> lines;
  std::string coupon, customerId, exchangeOf;
  std::optional<MoneyPart> gift;  // the card's code as `account`
  std::vector<MoneyPart> payments;
};

const std::vector<Weighted<int>> kLineCounts = {{1, 30}, {2, 22}, {3, 16}, {4, 11}, {5, 8}, {6, 6}, {7, 4}, {8, 3}};
const char* const kOpenItems[] = {"أكياس", "بطاريات", "شاحن موبايل", "كارت شحن", "Batteries", "Phone charger", "Gift wrap"};
const char* const kNotes[] = {"من غير سكر", "سخن جدًا", "تيك أواي", "extra hot", " no ice "};
const char* const kOfferNames[] = {"عرض الأسبوع", "خصم رمضان", "اشتري واكسب", "Weekend deal", "Summer sale"};
const char* const kCouponWords[] = {"SAVE", "EID", "RAMADAN", "WELCOME", "VIP", "FRIDAY"};

void writeLine(CommandText& command, const BasketLine& l) {
  command.item();
  command.text("sku", l.sku);
  command.number("qty", l.qty);
  command.number("unitPrice", l.unitPrice);
  if (l.discount) command.number("discount", l.discount);
  if (!l.unit.empty()) command.text("unit", l.unit);
  if (!l.mods.empty()) {
    command.list("mods");
    for (const auto& id : l.mods) command.itemText(id);
    command.close();
  }
  if (!l.name.empty()) command.text("name", l.name);
  if (!l.note.empty()) command.text("note", l.note);
  command.close();
}

void writeBasket(CommandText& command, const Life& life, const Basket& basket) {
  command.text("loc", "shop");
  command.number("taxRateBp", life.taxRateBp);
  command.list("lines");
  for (const auto& line : basket.lines) writeLine(command, line);
  command.close();
  if (!basket.coupon.empty()) command.text("coupon", basket.coupon);
  if (basket.gift) {
    command.object("gift");
    command.text("code", basket.gift->account);
    command.number("amount", basket.gift->amount);
    command.close();
  }
  writeMoneyParts(command, "payments", basket.payments);
  if (!basket.customerId.empty()) command.text("customerId", basket.customerId);
  if (!basket.exchangeOf.empty()) command.text("exchangeOf", basket.exchangeOf);
}

Json parsed(const std::string& text, JsonAlloc& alloc) {
  Json value;
  if (auto error = parseJson(text, value, alloc)) throw std::runtime_error("generated JSON is not JSON: " + text);
  return value;
}

// The basket's total as the sale screen shows it, or nothing when the
// engine would refuse the basket.
std::optional<int64_t> previewTotal(Life& life, const Basket& basket) {
  CommandText preview;
  preview.text("type", "sale");
  writeBasket(preview, life, basket);
  preview.text("date", life.today);
  JsonAlloc alloc;
  Json command = parsed(preview.done(), alloc);
  try {
    std::string priced = life.engine->previewSale(command);
    return parsed(priced, alloc)["total"].GetInt64();
  } catch (const EngineError&) {
    return std::nullopt;
  }
}

// A line of what the shop floor holds, taken off the model's shelf.
BasketLine drawLine(Life& life) {
  Goods& goods = *life.goods;
  SplitMix64& rng = life.rng;
  BasketLine line;
  if (rng.chance(0.03) || !goods.stockedAt(0)) {
    line.sku = "*open*";
    line.qty = (1 + int64_t(rng.below(3))) * 1000;
    line.unitPrice = life.money(double(5 + rng.below(60)));
    line.name = kOpenItems[rng.below(std::size(kOpenItems))];
    return line;
  }
  uint32_t index = goods.stockedProduct(0);
  const ProductModel& p = goods.product(index);
  int64_t held = goods.qtyAt(0, index);
  line.sku = p.sku;
  line.unitPrice = p.price;
  int64_t base = 0;
  if (p.weighed) {
    base = line.qty = std::min(held, 100 + int64_t(rng.below(1900)));
  } else if (!p.packs.empty() && rng.chance(0.12) && held >= p.packs.front().factor * 1000) {
    const PackModel& pack = p.packs.front();
    line.unit = pack.id;
    line.unitPrice = pack.price;
    line.qty = 1000;
    base = pack.factor * 1000;
  } else {
    int64_t units = std::min(std::max<int64_t>(held / 1000, 1), 1 + int64_t(rng.below(rng.chance(0.15) ? 6 : 3)));
    base = line.qty = std::min(held, units * 1000);
  }
  goods.move(0, index, -base);
  if (!p.mods.empty() && rng.chance(0.5)) {
    line.mods.push_back(p.mods[rng.below(p.mods.size())].id);
    const std::string& second = p.mods[rng.below(p.mods.size())].id;
    if (rng.chance(0.3) && second != line.mods.front()) line.mods.push_back(second);
    if (rng.chance(0.2)) line.note = kNotes[rng.below(std::size(kNotes))];
  }
  if (rng.chance(0.06)) line.discount = line.unitPrice * line.qty / 1000 * int64_t(5 + rng.below(11)) / 100;
  return line;
}

// A coupon or gift card the shop handed out, if it still looks good.
std::optional<std::string> someCoupon(Life& life) {
  const auto& codes = life.sales.coupons;
  if (codes.empty() || !life.rng.chance(0.06)) return std::nullopt;
  const std::string& code = codes[life.rng.below(codes.size())];
  return life.state().coupons.count(code) ? std::optional<std::string>(code) : std::nullopt;
}

std::optional<MoneyPart> someGift(Life& life, int64_t total) {
  const auto& codes = life.sales.giftCards;
  if (codes.empty() || total == 0 || !life.rng.chance(0.05)) return std::nullopt;
  const std::string& code = codes[life.rng.below(codes.size())];
  auto until = life.state().giftUntil.find(code);
  if (until != life.state().giftUntil.end() && until->second < life.today) return std::nullopt;
  int64_t left = giftBalance(life.state(), code).value_or(0);
  if (left <= 0) return std::nullopt;
  return MoneyPart{code, std::min(left, total)};
}

// Cash, card or wallet, sometimes split over two; now and then part or all
// of it on a customer's account.
void pay(Life& life, Basket& basket, int64_t total) {
  SplitMix64& rng = life.rng;
  basket.gift = someGift(life, total);
  int64_t due = total - (basket.gift ? basket.gift->amount : 0);
  if (rng.chance(0.07)) {
    basket.customerId = life.sales.customers[rng.below(life.sales.customers.size())];
    due = rng.chance(0.5) ? 0 : int64_t(rng.below(uint64_t(due / 2 + 1)));
  }
  if (due <= 0) return;
  if (due > 1 && rng.chance(0.15)) {
    int64_t first = 1 + int64_t(rng.below(uint64_t(due - 1)));
    std::string a = pick(rng, life.moneyAccounts), b = pick(rng, life.moneyAccounts);
    basket.payments.push_back({a, first});
    if (b == a) basket.payments.front().amount = due;
    else basket.payments.push_back({b, due - first});
    return;
  }
  basket.payments.push_back({pick(rng, life.moneyAccounts), due});
}

// A basket priced and paid; a coupon the engine would refuse is left out,
// as the cashier would after the screen's warning.
Basket drawBasket(Life& life) {
  Basket basket;
  for (int n = pick(life.rng, kLineCounts); n; --n) basket.lines.push_back(drawLine(life));
  if (auto coupon = someCoupon(life)) basket.coupon = *coupon;
  auto total = previewTotal(life, basket);
  if (!total && !basket.coupon.empty()) {
    basket.coupon.clear();
    total = previewTotal(life, basket);
  }
  if (total) pay(life, basket, *total);
  return basket;
}

bool shopStocked(const Life& life) { return life.goods->stockedAt(0); }

}  // namespace

void makeSale(Life& life, CommandText& command) {
  Basket basket = drawBasket(life);
  if (life.sales.exchange && life.sales.exchange->returnFirst) basket.exchangeOf = life.sales.exchange->firstOpId;
  writeBasket(command, life, basket);
  remember(life.sales.recentSales, life.sales.nextSlot, life.opId, 400);
}

namespace {

// Lines of a recent sale to bring back: all of it now and then, else one
// line, whole or in part.
std::optional<std::pair<std::string, std::vector<std::pair<size_t, int64_t>>>> drawReturn(Life& life) {
  SplitMix64& rng = life.rng;
  for (int tries = 0; tries < 8 && !life.sales.recentSales.empty(); ++tries) {
    const std::string& saleOpId = recent(rng, life.sales.recentSales, life.sales.nextSlot);
    auto sold = saleLines(life.state(), saleOpId);
    if (!sold) continue;
    std::vector<std::pair<size_t, int64_t>> open;
    for (size_t i = 0; i < sold->size(); ++i)
      if ((*sold)[i].left > 0) open.push_back({i, (*sold)[i].left});
    if (open.empty()) continue;
    if (rng.chance(0.3)) return std::pair{saleOpId, open};
    auto [index, left] = open[rng.below(open.size())];
    int64_t qty = left;
    if (left >= 2000 && rng.chance(0.5)) qty = 1000 * (1 + int64_t(rng.below(uint64_t(left / 1000 - 1))));
    else if (left % 1000 != 0 && left > 1 && rng.chance(0.5)) qty = left / 2;
    return std::pair{saleOpId, std::vector<std::pair<size_t, int64_t>>{{index, qty}}};
  }
  return std::nullopt;
}

void writeReturnedLines(CommandText& command, const std::vector<std::pair<size_t, int64_t>>& lines) {
  command.list("lines");
  for (auto [index, qty] : lines) {
    command.item();
    command.number("index", int64_t(index));
    command.number("qty", qty);
    command.close();
  }
  command.close();
}

// Money back from the till holding enough, or left on the customer's
// account; goods that come back are not put on the model's shelf (it then
// holds less than the books, which never leads to a refused sale).
void writeReturn(Life& life, CommandText& command, const std::string& saleOpId,
                 const std::vector<std::pair<size_t, int64_t>>& lines, std::string_view exchangeFor) {
  CommandText quoted;
  writeReturnedLines(quoted, lines);
  JsonAlloc alloc;
  int64_t total = returnQuote(life.state(), saleOpId, parsed(quoted.done(), alloc)["lines"]).total;
  bool credit = life.state().sales.at(saleOpId).customerId.has_value();
  int64_t refund = credit && life.rng.chance(0.6) ? total / 2 : total;
  command.text("saleOpId", saleOpId);
  writeReturnedLines(command, lines);
  if (refund > 0) writeMoneyParts(command, "refunds", {{life.richest({"CASH:main", "BANK"}).first, refund}});
  if (!exchangeFor.empty()) command.text("exchangeFor", exchangeFor);
}

bool haveSales(const Life& life) { return !life.sales.recentSales.empty(); }

// A sale nothing is left of is the shop's mistake: the engine refuses it.
void makeReturn(Life& life, CommandText& command) {
  auto chosen = drawReturn(life);
  if (!chosen) {
    command.text("saleOpId", life.sales.recentSales.front());
    writeReturnedLines(command, {});
    return;
  }
  writeReturn(life, command, chosen->first, chosen->second, {});
}

// The first half of an exchange: the goods come back first (the
// replacement then names the return), or the replacement is sold first
// (the return then names it).
void makeExchangeReturnFirst(Life& life, CommandText& command) {
  auto chosen = drawReturn(life);
  if (!chosen) return makeReturn(life, command);
  life.sales.exchange = Exchange{chosen->first, life.opId, true, chosen->second};
  writeReturn(life, command, chosen->first, chosen->second, {});
}

void makeExchangeSaleFirst(Life& life, CommandText& command) {
  auto chosen = drawReturn(life);
  makeSale(life, command);
  if (chosen) life.sales.exchange = Exchange{chosen->first, life.opId, false, chosen->second};
}

void makeExchangeSale(Life& life, CommandText& command) {
  makeSale(life, command);
  life.sales.exchange.reset();
}

void makeExchangeReturn(Life& life, CommandText& command) {
  Exchange exchange = std::move(*life.sales.exchange);
  life.sales.exchange.reset();
  writeReturn(life, command, exchange.saleOpId, exchange.lines, exchange.firstOpId);
}

// Promotions once the shelves fill: a few running at a time, each for days
// or weeks.
bool promoting(const Life& life) { return life.goods->productCount() > 20; }

void makeOffer(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  const ProductModel& p = life.goods->product(life.goods->popularProduct());
  std::string id = "OF-" + life.randomId(6);
  command.object("offer");
  command.text("id", id);
  command.text("name", kOfferNames[rng.below(std::size(kOfferNames))]);
  double kind = rng.unit();
  if (kind < 0.5) {
    command.text("kind", "pct");
    command.number("value", 500 + 250 * int64_t(rng.below(11)));
  } else if (kind < 0.7) {
    command.text("kind", "amount");
    command.number("value", std::max<int64_t>(1, p.price / 10));
  } else {
    command.text("kind", "bogo");
    command.number("buy", 1 + int64_t(rng.below(3)));
    command.number("free", 1);
  }
  if (p.category.empty() || rng.chance(0.7)) command.text("sku", p.sku);
  else command.text("category", p.category);
  command.text("from", life.today);
  command.text("to", dayTextOf(life.day + 3 + int64_t(rng.below(28))));
  command.close();
}

void makeCoupon(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  std::string code = std::string(kCouponWords[rng.below(std::size(kCouponWords))]) + std::to_string(5 + rng.below(46));
  remember(life.sales.coupons, life.sales.nextCoupon, code, 40);
  command.object("coupon");
  command.text("code", rng.chance(0.1) ? " " + code + " " : code);
  if (rng.chance(0.7)) {
    command.text("kind", "pct");
    command.number("value", 500 + 500 * int64_t(rng.below(4)));
  } else {
    command.text("kind", "amount");
    command.number("value", life.money(double(10 + rng.below(40))));
  }
  if (rng.chance(0.4)) command.number("minTotal", life.money(double(100 + rng.below(400))));
  if (rng.chance(0.3)) command.number("maxUses", 20 + int64_t(rng.below(480)));
  if (rng.chance(0.1)) command.text("customerId", life.sales.customers[rng.below(life.sales.customers.size())]);
  command.text("from", life.today);
  command.text("to", dayTextOf(life.day + 7 + int64_t(rng.below(54))));
  command.close();
}

// Cards sold at the till, or handed out free as a promotion.
void makeGiftCard(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  std::string code = "GC" + life.randomCode(8);
  remember(life.sales.giftCards, life.sales.nextGift, code, 100);
  int64_t amount = life.money(double(50 * (2 + rng.below(19))));
  command.text("code", code);
  command.number("amount", amount);
  if (rng.chance(0.85)) writeMoneyParts(command, "payments", {{pick(rng, life.moneyAccounts), amount}});
  if (rng.chance(0.6)) command.text("until", dayTextOf(life.day + 365));
}

// Sales are most of what a shop does.
const CommandMaker kSalesMakers[] = {
    {"sale", 16000, shopStocked, makeSale, 0.2},
    {"saleReturn", 250, haveSales, makeReturn, 0.5},
    {"saleReturn", 20, haveSales, makeExchangeReturnFirst, 0.4},
    {"sale", 20, haveSales, makeExchangeSaleFirst, 0.4},
    {"offerUpsert", 6, promoting, makeOffer, 0.9},
    {"couponUpsert", 4, promoting, makeCoupon, 0.9},
    {"giftCardIssue", 12, promoting, makeGiftCard, 0.5},
};

const CommandMaker kExchangeSale{"sale", 1, haveSales, makeExchangeSale, 0.4};
const CommandMaker kExchangeReturn{"saleReturn", 1, haveSales, makeExchangeReturn, 0.4};

}  // namespace

void writeMoneyParts(CommandText& command, std::string_view key, const std::vector<MoneyPart>& parts) {
  if (parts.empty()) return;
  command.list(key);
  for (const auto& part : parts) {
    command.item();
    command.text("account", part.account);
    command.number("amount", part.amount);
    command.close();
  }
  command.close();
}

std::span<const CommandMaker> salesMakers() { return kSalesMakers; }

const CommandMaker* exchangeFollowUp(const Life& life) {
  if (!life.sales.exchange) return nullptr;
  return life.sales.exchange->returnFirst ? &kExchangeSale : &kExchangeReturn;
}

}  // namespace qv::bench
