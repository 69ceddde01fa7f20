// Pricing of a sale line, in a fixed order that decides which code a line
// with several faults gets: quantity, price and discount; add-ons; gross
// value and discount; pack; cost; offer.
//
// Gross G = (unit price + add-on prices) x qty / 1000, rounded; net = G -
// discount - offer, never below 0 (a discount above G is refused, an offer
// is capped at what is left). Every add-on price is a whole, non-negative
// amount like any other, so an add-on can never lower a line. Cost is what
// the take-outs of the building step return: the product itself, or its
// recipe's ingredients, plus the ingredients of add-ons that have recipes.
// An open item ("*open*") takes nothing out of stock and costs 0.
#include "engine/sales/pricing.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/stock.h"
#include "engine/sales/sales_parts.h"

namespace qv {

namespace {

std::string shown(const Json& v) { return v.IsString() ? std::string(jsonText(v)) : canonicalJson(v); }

const Json* findMod(const Json* product, const Json& id) {
  const Json* mods = product ? member(*product, "mods") : nullptr;
  if (!mods || !mods->IsArray() || !id.IsString()) return nullptr;
  for (const auto& mod : mods->GetArray())
    if (mod.IsObject() && mod.HasMember("id") && mod["id"] == id) return &mod;
  return nullptr;
}

}  // namespace

std::vector<const Json*> addOnsOf(std::string_view sku, const Json* product, const Json* mods) {
  std::vector<const Json*> addOns;
  if (!isGiven(mods)) return addOns;
  if (!mods->IsArray()) throw EngineError("UNKNOWN_MOD", std::string(sku) + "/" + canonicalJson(*mods));
  for (const auto& id : mods->GetArray()) {
    const Json* mod = findMod(product, id);
    if (!mod) throw EngineError("UNKNOWN_MOD", std::string(sku) + "/" + shown(id));
    addOns.push_back(mod);
  }
  return addOns;
}

namespace {

const Json* recipeOf(const Json* record) {
  const Json* recipe = record ? member(*record, "recipe") : nullptr;
  return recipe && recipe->IsArray() && !recipe->Empty() ? recipe : nullptr;
}

// Takes out each ingredient for `baseQty` of the made product.
int64_t takeRecipe(Building& building, Built& out, const Json& recipe, int64_t baseQty, std::string_view loc) {
  int64_t cost = 0;
  for (const auto& ingredient : recipe.GetArray()) {
    std::string_view sku = textMember(ingredient, "sku").value_or("");
    int64_t perUnit = requireNonNegative(member(ingredient, "qty"), "recipe qty");
    cost = safeAdd(cost, takeOut(building, out, sku, loc, mulDivRound(perUnit, baseQty, QTY_SCALE)), "cost");
  }
  return cost;
}

bool namesAPack(const Json& line) {
  const Json* unit = member(line, "unit");
  return isGiven(unit) && !(unit->IsString() && unit->GetStringLength() == 0);
}

}  // namespace

PricedLine priceLine(Building& building, Built& out, const Json& line, std::string_view loc, std::string_view day) {
  PricedLine p;
  p.sku = textMember(line, "sku").value_or("");
  bool open = p.sku == OPEN_ITEM_SKU;
  int64_t qty = requirePositive(member(line, "qty"), "qty");
  int64_t unitPrice = requireNonNegative(member(line, "unitPrice"), "unitPrice");
  const Json* given = member(line, "discount");
  int64_t discount = isGiven(given) ? requireNonNegative(given, "discount") : 0;

  rapidjson::Document record;
  const Json* product = nullptr;
  if (auto it = building.state.products.find(p.sku); !open && it != building.state.products.end()) {
    parseJson(it->second.record, record, record.GetAllocator());
    product = &record;
  }
  std::vector<const Json*> addOns = addOnsOf(p.sku, product, member(line, "mods"));
  int64_t unitTotal = unitPrice;
  for (const Json* mod : addOns) unitTotal = safeAdd(unitTotal, requireNonNegative(member(*mod, "price"), "mod price"), "unitPrice");
  if (!addOns.empty()) p.mods = member(line, "mods");
  p.gross = mulDivRound(unitTotal, qty, QTY_SCALE);
  if (discount > p.gross) throw EngineError("DISCOUNT_TOO_BIG");

  if (open && namesAPack(line)) throw EngineError("UNKNOWN_UNIT", std::string(OPEN_ITEM_SKU));
  BaseQty base = toBaseQty(building.state, p.sku, line);
  p.qty = base.qty;
  p.unit = base.unit;
  p.uQty = base.uQty;

  if (!open) {
    if (const Json* recipe = recipeOf(product)) {
      p.cost = takeRecipe(building, out, *recipe, p.qty, loc);
      p.made = true;
    } else {
      p.cost = takeOut(building, out, p.sku, loc, p.qty);
    }
    for (const Json* mod : addOns)
      if (const Json* recipe = recipeOf(mod)) p.cost = safeAdd(p.cost, takeRecipe(building, out, *recipe, p.qty, loc), "cost");
  }

  int64_t offered = 0;
  if (product) {
    std::string_view category = textMember(*product, "category").value_or("");
    if (auto offer = bestOffer(building.state, p.sku, category, p.qty, unitPrice, qty, day)) {
      offered = std::min(offer->amount, p.gross - discount);
      if (offered > 0) p.offer = OfferChoice{offer->id, offer->name, offered};
    }
  }
  p.net = p.gross - discount - std::max<int64_t>(offered, 0);
  if (open) p.name = trimBlanks(textMember(line, "name").value_or(""));
  p.note = keptNote(textMember(line, "note").value_or(""));
  return p;
}

void spreadCoupon(std::vector<PricedLine>& lines, int64_t amount) {
  int128 total = 0;
  for (const auto& line : lines) total += line.net;
  if (amount <= 0 || total == 0) return;
  std::vector<int64_t> shares(lines.size());
  int64_t left = amount;
  for (size_t i = 0; i < lines.size(); ++i) {
    shares[i] = int64_t(int128(lines[i].net) * amount / total);
    left -= shares[i];
  }
  std::vector<size_t> byNet(lines.size());
  std::iota(byNet.begin(), byNet.end(), size_t(0));
  std::stable_sort(byNet.begin(), byNet.end(), [&](size_t a, size_t b) { return lines[a].net > lines[b].net; });
  for (size_t i : byNet) {
    if (left == 0) break;
    if (shares[i] < lines[i].net) ++shares[i], --left;
  }
  // The amount never exceeds the total net, so one pass always places it.
  assert(left == 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].net -= shares[i];
    lines[i].coupon = shares[i];
  }
}

Json pricedLineJson(const PricedLine& p, JsonAlloc& a) {
  Json line(rapidjson::kObjectType);
  line.AddMember("sku", jsonString(p.sku, a), a)
      .AddMember("qty", Json(p.qty), a)
      .AddMember("net", Json(p.net), a)
      .AddMember("tax", Json(p.tax), a)
      .AddMember("cost", Json(p.cost), a);
  if (p.unit) line.AddMember("unit", jsonString(*p.unit, a), a).AddMember("uQty", Json(*p.uQty), a);
  if (!p.name.empty()) line.AddMember("name", jsonString(p.name, a), a);
  if (p.offer) {
    Json offer(rapidjson::kObjectType);
    offer.AddMember("id", jsonString(p.offer->id, a), a).AddMember("amount", Json(p.offer->amount), a);
    line.AddMember("offer", offer, a);
  }
  if (p.coupon > 0) line.AddMember("coupon", Json(p.coupon), a);
  if (p.mods) line.AddMember("mods", Json(*p.mods, a), a);
  if (p.made) line.AddMember("made", Json(true), a);
  if (!p.note.empty()) line.AddMember("note", jsonString(p.note, a), a);
  return line;
}

}  // namespace qv
