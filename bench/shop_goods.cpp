// The goods of the generated shop, drawn from its seed.
//
// Products are drawn from a table of kinds of goods (dairy, groceries,
// cleaning …) with Arabic and English names, brands and sizes, shelf prices
// in Egyptian pounds scaled to the shop's currency, supplier EAN-13 codes
// by country prefix, in-shop "200…" codes for loose and weighed goods, and
// packs of 6, 12 or 24 with codes of their own. Every name passes the
// forbidden-item filter; a few lean on its exceptions ("بيرة بدون كحول",
// "Turkey ham"), as real shelves do.
//
// Stock arrives mostly by purchases (shop_buying), now and then by counts
// with a unit cost, at the shop or at a store; stores send goods on to the
// shop; shelf counts find less than the books, sometimes the same or more;
// waste takes out spoiled or broken goods with a reason. Goods made at the
// counter (a coffee, a sandwich) carry add-ons.
#include "bench/shop_goods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/catalogue/catalogue.h"

namespace qv::bench {

namespace {

enum class Measure { Liquid, Solid, Count, Weighed };

struct Words {
  std::string_view ar, en;
};

struct Size {
  Words words;
  double priceFactor;
};

const std::array<Size, 5> kLiquidSizes = {{{{"250 مل", "250ml"}, 0.35},
                                           {{"500 مل", "500ml"}, 0.6},
                                           {{"1 لتر", "1L"}, 1},
                                           {{"1.5 لتر", "1.5L"}, 1.4},
                                           {{"2 لتر", "2L"}, 1.8}}};
const std::array<Size, 5> kSolidSizes = {{{{"100 جم", "100g"}, 0.3},
                                          {{"250 جم", "250g"}, 0.55},
                                          {{"500 جم", "500g"}, 1},
                                          {{"1 كجم", "1kg"}, 1.9},
                                          {{"5 كجم", "5kg"}, 8.5}}};
const std::array<Size, 4> kCountSizes = {
    {{{"قطعة", "pc"}, 1}, {{"6 قطع", "6 pcs"}, 5.5}, {{"10 قطع", "10 pcs"}, 9}, {{"كيس", "bag"}, 3}}};

struct Kind {
  Words name;
  size_t category;
  Measure measure;
  double pounds;  // shelf price of the middle size, or of a kilogram
  bool perishable;
  bool addOns = false;  // made at the counter, with extras to choose
};

struct Category {
  Words name;
  std::array<Words, 4> brands;
};

const Category kCategories[] = {
    {{"ألبان", "Dairy"}, {{{"جهينة", "Juhayna"}, {"المراعي", "Almarai"}, {"دومتي", "Domty"}, {"لاكتيل", "Lactel"}}}},
    {{"مشروبات", "Drinks"}, {{{"ليبتون", "Lipton"}, {"العروسة", "El Arosa"}, {"بيرل", "Pearl"}, {"فيروز", "Fayrouz"}}}},
    {{"بقالة", "Grocery"}, {{{"الضحى", "El Doha"}, {"كريستال", "Crystal"}, {"ريجينا", "Regina"}, {"هاينز", "Heinz"}}}},
    {{"لحوم ودواجن", "Meat"}, {{{"حلواني", "Halwani"}, {"أمريكانا", "Americana"}, {"الوطنية", "Al Watania"}, {"كوكي", "Koki"}}}},
    {{"مخبوزات", "Bakery"}, {{{"رويال", "Royal"}, {"بيتي", "Baity"}, {"لوزين", "Lusine"}, {"ماكفيتيز", "McVitie's"}}}},
    {{"تسالي", "Snacks"}, {{{"شيبسي", "Chipsy"}, {"كادبوري", "Cadbury"}, {"بيمبو", "Bimbo"}, {"مولتو", "Molto"}}}},
    {{"خضار وفاكهة", "Produce"}, {{{"بلدي", "Local"}, {"مستورد", "Imported"}, {"عضوي", "Organic"}, {"طازج", "Fresh"}}}},
    {{"منظفات", "Cleaning"}, {{{"أريال", "Ariel"}, {"برسيل", "Persil"}, {"فيري", "Fairy"}, {"كلوركس", "Clorox"}}}},
    {{"عناية شخصية", "Personal care"}, {{{"لوكس", "Lux"}, {"سيجنال", "Signal"}, {"بامبرز", "Pampers"}, {"جيليت", "Gillette"}}}},
    {{"كافيه", "Cafe"}, {{{"البيت", "House"}, {"الركن", "Corner"}, {"الأصلي", "Original"}, {"سبيشال", "Special"}}}},
};

const Kind kKinds[] = {
    {{"لبن", "Milk"}, 0, Measure::Liquid, 38, true},
    {{"زبادي", "Yogurt"}, 0, Measure::Count, 9, true},
    {{"جبنة بيضاء", "White cheese"}, 0, Measure::Weighed, 160, true},
    {{"جبنة رومي", "Roumi cheese"}, 0, Measure::Weighed, 380, true},
    {{"زبدة", "Butter"}, 0, Measure::Solid, 120, true},
    {{"قشطة", "Cream"}, 0, Measure::Solid, 45, true},
    {{"مياه معدنية", "Mineral water"}, 1, Measure::Liquid, 8, false},
    {{"عصير مانجو", "Mango juice"}, 1, Measure::Liquid, 30, false},
    {{"مشروب غازي", "Soft drink"}, 1, Measure::Liquid, 20, false},
    {{"شاي", "Tea"}, 1, Measure::Solid, 70, false},
    {{"قهوة", "Coffee"}, 1, Measure::Solid, 180, false},
    {{"بيرة بدون كحول", "Non-alcoholic beer"}, 1, Measure::Liquid, 35, false},
    {{"أرز", "Rice"}, 2, Measure::Solid, 18, false},
    {{"سكر", "Sugar"}, 2, Measure::Solid, 17, false},
    {{"مكرونة", "Pasta"}, 2, Measure::Solid, 14, false},
    {{"زيت عباد الشمس", "Sunflower oil"}, 2, Measure::Liquid, 75, false},
    {{"عدس", "Lentils"}, 2, Measure::Solid, 30, false},
    {{"صلصة طماطم", "Tomato paste"}, 2, Measure::Solid, 22, false},
    {{"تونة", "Tuna"}, 2, Measure::Count, 55, false},
    {{"طحينة", "Tahini"}, 2, Measure::Solid, 60, false},
    {{"لانشون بقري", "Beef luncheon"}, 3, Measure::Solid, 65, true},
    {{"لحم رومي مدخن", "Turkey ham"}, 3, Measure::Solid, 95, true},
    {{"بيكون بقري", "Beef bacon"}, 3, Measure::Solid, 110, true},
    {{"دجاج مجمد", "Frozen chicken"}, 3, Measure::Weighed, 120, true},
    {{"عيش بلدي", "Baladi bread"}, 4, Measure::Count, 1, true},
    {{"توست", "Toast bread"}, 4, Measure::Count, 30, true},
    {{"بسكويت", "Biscuits"}, 4, Measure::Count, 10, false},
    {{"كرواسون", "Croissant"}, 4, Measure::Count, 12, true},
    {{"شيبس", "Chips"}, 5, Measure::Count, 10, false},
    {{"شوكولاتة", "Chocolate"}, 5, Measure::Count, 25, false},
    {{"سوداني", "Peanuts"}, 5, Measure::Weighed, 140, false},
    {{"لب سوري", "Sunflower seeds"}, 5, Measure::Weighed, 160, false},
    {{"طماطم", "Tomatoes"}, 6, Measure::Weighed, 15, true},
    {{"بطاطس", "Potatoes"}, 6, Measure::Weighed, 14, true},
    {{"موز", "Bananas"}, 6, Measure::Weighed, 30, true},
    {{"ليمون", "Lemons"}, 6, Measure::Weighed, 40, true},
    {{"مسحوق غسيل", "Washing powder"}, 7, Measure::Solid, 90, false},
    {{"سائل أطباق", "Dish soap"}, 7, Measure::Liquid, 45, false},
    {{"كلور", "Bleach"}, 7, Measure::Liquid, 25, false},
    {{"مناديل", "Tissues"}, 7, Measure::Count, 20, false},
    {{"شامبو", "Shampoo"}, 8, Measure::Liquid, 95, false},
    {{"صابون", "Soap"}, 8, Measure::Count, 18, false},
    {{"معجون أسنان", "Toothpaste"}, 8, Measure::Count, 45, false},
    {{"حفاضات", "Diapers"}, 8, Measure::Count, 35, false},
    {{"قهوة تركي", "Turkish coffee"}, 9, Measure::Count, 25, false, true},
    {{"شاي بلبن", "Milk tea"}, 9, Measure::Count, 15, false, true},
    {{"سندوتش جبنة", "Cheese sandwich"}, 9, Measure::Count, 30, true, true},
};

struct AddOnKind {
  std::string_view id;
  Words name;
  double pounds;
};

const AddOnKind kAddOns[] = {
    {"sugar", {"سكر زيادة", "Extra sugar"}, 0},  {"milk", {"لبن", "Milk"}, 5},
    {"cheese", {"جبنة زيادة", "Extra cheese"}, 10}, {"shot", {"شوت زيادة", "Extra shot"}, 12},
    {"big", {"حجم كبير", "Large"}, 8},
};

// Where supplier codes come from: Egypt, the Gulf, then importers' Europe,
// Turkey and China.
const std::vector<Weighted<std::string_view>> kEanPrefixes = {
    {"622", 50}, {"628", 10}, {"629", 8}, {"627", 4}, {"400", 6}, {"500", 5}, {"800", 5}, {"869", 7}, {"690", 5},
};

const std::vector<Weighted<std::string_view>> kOrigins = {
    {"مصر", 50}, {"السعودية", 10}, {"الإمارات", 8}, {"Turkey", 7}, {"China", 5}, {"Germany", 4}, {"", 16},
};

struct PackKind {
  int64_t factor;
  std::string_view id;
  std::array<std::string_view, 2> names;
};

const std::vector<Weighted<PackKind>> kPackKinds = {
    {{6, "p6", {"شدة 6", "6-pack"}}, 4},
    {{12, "p12", {"دستة", "Dozen"}}, 4},
    {{24, "p24", {"كرتونة 24", "Carton 24"}}, 2},
};

// Spoilage as shop staff write it, Arabic and English, with the odd blank
// the engine trims.
const std::array<std::string_view, 10> kWasteReasons = {
    "منتهي الصلاحية", "تالف", "مكسور", "اتفتح وباظ", "نقص وزن",
    "expired", "damaged in transit", "broken", "mouldy ", " returned by customer, not resaleable",
};

std::string_view sizeWords(const Size& size, bool arabic) { return arabic ? size.words.ar : size.words.en; }

// Owners write digits in either script.
std::string arabicDigits(std::string_view text) {
  static constexpr std::array<std::string_view, 10> kDigits = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out.append(kDigits[size_t(c - '0')]);
    else out.push_back(c);
  }
  return out;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out.push_back(' ');
    out.append(part);
  }
  return out;
}

}  // namespace

Goods::Goods(SplitMix64& rng, Pricing pricing, std::vector<std::string> stores) : rng_(rng), pricing_(pricing) {
  places_.push_back({"shop", {}, {}, {}});
  for (auto& store : stores) places_.push_back({std::move(store), {}, {}, {}});
}

bool Goods::storesStocked() const {
  for (size_t p = 1; p < places_.size(); ++p)
    if (stockedAt(p)) return true;
  return false;
}

// Undoing goes through the same setters, which note undos of their own:
// those are dropped.
void Goods::takeBack() {
  auto steps = std::move(undo_);
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)();
  undo_.clear();
}

// Staples were entered first and sell most; newer lines still turn up.
size_t Goods::popularProduct() {
  double u = rng_.unit();
  if (rng_.chance(0.7)) u *= u;
  return std::min(products_.size() - 1, size_t(u * double(products_.size())));
}

uint32_t Goods::stockedProduct(size_t place) {
  const auto& stocked = places_[place].stocked;
  return stocked[rng_.below(stocked.size())];
}

size_t Goods::placeFor(double storeShare) {
  if (!hasStores() || !rng_.chance(storeShare)) return 0;
  return 1 + rng_.below(places_.size() - 1);
}

int64_t Goods::qtyAt(size_t place, uint32_t product) const {
  const auto& qty = places_[place].qty;
  return product < qty.size() ? qty[product] : 0;
}

void Goods::setQty(size_t placeIndex, uint32_t product, int64_t qty) {
  Place& place = places_[placeIndex];
  if (place.qty.size() <= product) {
    place.qty.resize(products_.size(), 0);
    place.slot.resize(products_.size(), UINT32_MAX);
  }
  int64_t before = place.qty[product];
  if (before == qty) return;
  undo_.push_back([this, placeIndex, product, before] { setQty(placeIndex, product, before); });
  place.qty[product] = qty;
  if (before == 0) {
    place.slot[product] = uint32_t(place.stocked.size());
    place.stocked.push_back(product);
  } else if (qty == 0) {
    uint32_t at = place.slot[product];
    place.stocked[at] = place.stocked.back();
    place.slot[place.stocked[at]] = at;
    place.stocked.pop_back();
    place.slot[product] = UINT32_MAX;
  }
}

// A quantity the way goods move: whole packs or pieces, grams of weighed goods.
int64_t Goods::someQty(const ProductModel& product, int64_t mostUnits) {
  if (product.weighed) return 100 + int64_t(rng_.below(uint64_t(mostUnits) * 1000));
  if (!product.packs.empty() && rng_.chance(0.6)) {
    const PackModel& pack = product.packs[rng_.below(product.packs.size())];
    return (1 + int64_t(rng_.below(uint64_t(std::max<int64_t>(1, mostUnits / pack.factor))))) * pack.factor * 1000;
  }
  return (1 + int64_t(rng_.below(uint64_t(mostUnits)))) * 1000;
}

void Goods::claim(const std::string& code) {
  codes_.insert(code);
  undo_.push_back([this, code] { codes_.erase(code); });
}

void Goods::release(const std::string& code) {
  codes_.erase(code);
  undo_.push_back([this, code] { codes_.insert(code); });
}

// Draws again on a clash, which a catalogue of thousands among a billion
// codes per prefix meets about never.
std::string Goods::freeEan(std::string_view prefix) {
  for (;;) {
    std::string digits(prefix);
    while (digits.size() < 12) digits.push_back(char('0' + rng_.below(10)));
    digits.push_back(char('0' + eanCheckDigit(digits)));
    if (!codes_.count(digits)) {
      claim(digits);
      return digits;
    }
  }
}

// The code nextInternalBarcode gives: in-shop codes are never dropped here,
// so the next one is always the highest plus one.
std::string Goods::nextInternalCode() {
  int64_t before = internalCounter_;
  undo_.push_back([this, before] { internalCounter_ = before; });
  std::string counter = std::to_string(++internalCounter_);
  std::string digits = "200" + std::string(9 - counter.size(), '0') + counter;
  digits.push_back(char('0' + eanCheckDigit(digits)));
  claim(digits);
  return digits;
}

// Shelf prices end the way shops round them: whole units of currency, halves
// and quarters of a pound, five fils.
int64_t Goods::shopRounded(int64_t minor) {
  int64_t step = pricing_.decimals == 3 ? 50 : rng_.chance(0.5) ? 100 : 25;
  return std::max<int64_t>(step, (minor + step / 2) / step * step);
}

int64_t Goods::price(double pounds) {
  double minor = pounds * pricing_.perPound * std::pow(10.0, pricing_.decimals) * (0.7 + 0.7 * rng_.unit());
  return shopRounded(std::llround(minor));
}

void Goods::drawPacks(ProductModel& product, std::string_view eanPrefix) {
  for (int n = rng_.chance(0.15) ? 2 : 1; n; --n) {
    const PackKind& kind = pick(rng_, kPackKinds);
    bool taken = std::any_of(product.packs.begin(), product.packs.end(), [&](const PackModel& p) { return p.id == kind.id; });
    if (taken) continue;
    PackModel pack{std::string(kind.id), std::string(kind.names[rng_.below(2)]), kind.factor,
                   shopRounded(int64_t(std::ceil(double(product.price * kind.factor) * (0.9 + 0.08 * rng_.unit())))), {}};
    double r = rng_.unit();
    if (r < 0.7) pack.barcodes.push_back(freeEan(eanPrefix));
    else if (r < 0.8) pack.barcodes.push_back(nextInternalCode());
    product.packs.push_back(std::move(pack));
  }
}

ProductModel Goods::drawProduct(std::string sku, int64_t today) {
  const Kind& kind = kKinds[rng_.below(std::size(kKinds))];
  const Category& category = kCategories[kind.category];
  const Words& brand = category.brands[rng_.below(category.brands.size())];
  ProductModel p;
  p.sku = std::move(sku);
  p.weighed = kind.measure == Measure::Weighed;
  p.perishable = kind.perishable;

  const Size* size = nullptr;
  if (kind.measure == Measure::Liquid) size = &kLiquidSizes[rng_.below(kLiquidSizes.size())];
  if (kind.measure == Measure::Solid) size = &kSolidSizes[rng_.below(kSolidSizes.size())];
  if (kind.measure == Measure::Count && !kind.addOns) size = &kCountSizes[rng_.below(kCountSizes.size())];
  double language = rng_.unit();
  if (language < 0.6) {
    std::string sizeAr = size ? std::string(sizeWords(*size, true)) : std::string(p.weighed ? "بالكيلو" : "");
    if (rng_.chance(0.2)) sizeAr = arabicDigits(sizeAr);
    p.name = joined({kind.name.ar, brand.ar, sizeAr});
  } else if (language < 0.85) {
    p.name = joined({brand.en, kind.name.en, size ? sizeWords(*size, false) : p.weighed ? "per kg" : ""});
  } else {
    p.name = joined({kind.name.ar, brand.en, size ? sizeWords(*size, false) : ""});
  }
  if (rng_.chance(0.02)) p.name = " " + p.name + "  ";  // sealed trimmed
  if (rng_.chance(0.85)) p.category = std::string(rng_.chance(0.7) ? category.name.ar : category.name.en);
  p.origin = std::string(pick(rng_, kOrigins));

  p.price = price(kind.pounds * (size ? size->priceFactor : 1));
  p.unitCost = std::llround(double(p.price) * (0.65 + 0.23 * rng_.unit()));
  p.enteredPrice = p.price;
  p.enteredCost = p.unitCost;
  p.enteredOn = today;
  if (rng_.chance(0.3)) p.official = p.price + shopRounded(p.price / 10);
  if (rng_.chance(0.2)) p.wholesale = p.price - p.price / 10;
  if (rng_.chance(0.4)) p.reorderAt = (p.weighed ? 2 + int64_t(rng_.below(20)) : 5 + int64_t(rng_.below(60))) * 1000;
  if (p.perishable ? rng_.chance(0.8) : rng_.chance(0.1))
    p.expiry = dayTextOf(today + (p.perishable ? 5 + int64_t(rng_.below(120)) : 180 + int64_t(rng_.below(540))));

  // Loose and weighed goods carry the shop's own codes; packaged goods the
  // supplier's, now and then two (an old and a new print run).
  std::string_view prefix = pick(rng_, kEanPrefixes);
  if (p.weighed || kind.category == 4 ? rng_.chance(0.8) : rng_.chance(0.05)) {
    p.barcodes.push_back(nextInternalCode());
  } else if (rng_.chance(0.97)) {
    p.barcodes.push_back(freeEan(prefix));
    if (rng_.chance(0.1)) p.barcodes.push_back(freeEan(prefix));
  }
  if (kind.addOns) {
    for (const auto& addOn : kAddOns)
      if (rng_.chance(0.5))
        p.mods.push_back({std::string(addOn.id), std::string(language < 0.6 ? addOn.name.ar : addOn.name.en),
                          addOn.pounds ? price(addOn.pounds) : 0});
  } else if (!p.weighed && rng_.chance(0.45)) {
    drawPacks(p, prefix);
  }
  return p;
}

void Goods::addProduct(CommandText& command, ProductModel product) {
  writeProduct(command, product);
  bool added = bySku_.emplace(product.sku, uint32_t(products_.size())).second;
  std::string sku = product.sku;
  products_.push_back(std::move(product));
  undo_.push_back([this, added, sku] {
    products_.pop_back();
    if (added) bySku_.erase(sku);
  });
}

std::optional<uint32_t> Goods::indexOf(std::string_view sku) const {
  auto it = bySku_.find(std::string(sku));
  return it == bySku_.end() ? std::nullopt : std::optional<uint32_t>(it->second);
}

void Goods::newProduct(CommandText& command, std::string sku, int64_t today) {
  addProduct(command, drawProduct(std::move(sku), today));
}

// A new product typed with the code of one already on the shelf: the engine
// refuses it with "DUPLICATE_BARCODE" and the shop takes it back, so the
// log never shows it, but the live state must not either.
void Goods::newProductWithTakenCode(CommandText& command, std::string sku, int64_t today) {
  ProductModel product = drawProduct(std::move(sku), today);
  const ProductModel& other = products_[popularProduct()];
  if (!other.barcodes.empty()) product.barcodes.insert(product.barcodes.begin(), other.barcodes.front());
  addProduct(command, std::move(product));
}

void Goods::writeProduct(CommandText& command, const ProductModel& p) {
  command.object("product");
  command.text("sku", p.sku);
  command.text("name", p.name);
  command.number("price", p.price);
  if (p.official) command.number("official", *p.official);
  if (p.wholesale) command.number("wholesale", *p.wholesale);
  command.list("barcodes");
  for (const auto& code : p.barcodes) command.itemText(code);
  command.close();
  if (!p.packs.empty()) {
    command.list("units");
    for (const auto& pack : p.packs) {
      command.item();
      command.text("id", pack.id);
      command.text("name", pack.name);
      command.number("factor", pack.factor);
      command.number("price", pack.price);
      command.list("barcodes");
      for (const auto& code : pack.barcodes) command.itemText(code);
      command.close();
      command.close();
    }
    command.close();
  }
  if (!p.mods.empty()) {
    command.list("mods");
    for (const auto& addOn : p.mods) {
      command.item();
      command.text("id", addOn.id);
      command.text("name", addOn.name);
      command.number("price", addOn.price);
      command.close();
    }
    command.close();
  }
  if (!p.category.empty()) command.text("category", p.category);
  if (p.reorderAt) command.number("reorderAt", *p.reorderAt);
  if (!p.expiry.empty()) command.text("expiry", p.expiry);
  if (!p.origin.empty()) command.text("origin", p.origin);
  command.close();
}

void Goods::replaceProduct(size_t index, ProductModel changed) {
  undo_.push_back([this, index, before = products_[index]] { products_[index] = before; });
  products_[index] = std::move(changed);
}

// Prices follow the years' inflation from what the product cost when it
// was entered, never from the last change: a staple changed hundreds of
// times must not compound its way out of the safe-integer range. An offer
// now and then brings one below the going price.
void Goods::reprice(ProductModel& p, int64_t today, bool offer) {
  constexpr double kYearlyInflation = 1.12;
  double going = std::pow(kYearlyInflation, double(today - p.enteredOn) / 365.0);
  double factor = going * (offer ? 0.85 + 0.1 * rng_.unit() : 0.97 + 0.06 * rng_.unit());
  p.price = shopRounded(std::llround(double(p.enteredPrice) * factor));
  p.unitCost = std::llround(double(p.enteredCost) * going);
  for (auto& pack : p.packs) pack.price = shopRounded(std::llround(double(p.price * pack.factor) * 0.94));
  if (p.official && *p.official < p.price) p.official = p.price + shopRounded(p.price / 10);
}

// A product saved again from its screen: a new price with its packs', a
// supplier's new code in place of an old one, a pack added, a new reorder
// level or a fresh batch's expiry.
void Goods::resaveProduct(CommandText& command, int64_t today) {
  size_t index = popularProduct();
  ProductModel p = products_[index];
  reprice(p, today, false);
  if (rng_.chance(0.3) && !p.barcodes.empty() && !p.barcodes.front().starts_with("200")) {
    std::string prefix = p.barcodes.front().substr(0, 3);
    release(p.barcodes.front());
    p.barcodes.front() = freeEan(prefix);
  }
  if (!p.weighed && p.packs.empty() && rng_.chance(0.2)) drawPacks(p, pick(rng_, kEanPrefixes));
  if (rng_.chance(0.3)) p.reorderAt = (5 + int64_t(rng_.below(60))) * 1000;
  if (!p.expiry.empty()) p.expiry = dayTextOf(today + 5 + int64_t(rng_.below(300)));
  writeProduct(command, p);
  replaceProduct(index, std::move(p));
}

void Goods::changePrice(CommandText& command, int64_t today) {
  size_t index = popularProduct();
  ProductModel p = products_[index];
  reprice(p, today, rng_.chance(0.15));
  bool withOfficial = p.official && rng_.chance(0.5);
  if (withOfficial) p.official = p.price + shopRounded(p.price / 8);
  command.text("sku", p.sku);
  command.number("price", p.price);
  if (withOfficial) command.number("official", *p.official);
  replaceProduct(index, std::move(p));
}

void Goods::writeCount(CommandText& command, size_t place, uint32_t index, int64_t counted, int64_t unitCost) {
  command.text("sku", products_[index].sku);
  command.text("loc", places_[place].name);
  command.number("counted", counted);
  command.number("unitCost", unitCost);
  setQty(place, index, counted);
}

// Goods arriving: counted on top of what is there, with what they cost.
void Goods::receive(CommandText& command) {
  auto index = uint32_t(popularProduct());
  size_t place = placeFor(0.4);
  const ProductModel& p = products_[index];
  int64_t now = qtyAt(place, index);
  int64_t cost = std::llround(double(p.unitCost) * (0.95 + 0.1 * rng_.unit()));
  writeCount(command, place, index, now + someQty(p, p.weighed ? 40 : 120), cost);
}

// A shelf count without sales in the books: mostly less than the books say
// (what was sold), sometimes all gone, the same, or a little more.
void Goods::recount(CommandText& command) {
  size_t place = placeFor(0.25);
  if (!stockedAt(place)) place = 0;
  uint32_t index = stockedProduct(place);
  const ProductModel& p = products_[index];
  int64_t now = qtyAt(place, index);
  double r = rng_.unit();
  int64_t counted = now;
  if (r < 0.6) counted = p.weighed ? int64_t(double(now) * rng_.unit()) : int64_t(double(now / 1000) * rng_.unit()) * 1000;
  else if (r < 0.7) counted = 0;
  else if (r < 0.85) counted = now + someQty(p, 3);
  writeCount(command, place, index, counted, p.unitCost);
}

void Goods::transferToShop(CommandText& command) {
  std::vector<size_t> stocked;
  for (size_t p = 1; p < places_.size(); ++p)
    if (stockedAt(p)) stocked.push_back(p);
  size_t store = stocked[rng_.below(stocked.size())];
  uint32_t index = stockedProduct(store);
  int64_t held = qtyAt(store, index);
  int64_t qty = rng_.chance(0.3) ? held : std::min(held, someQty(products_[index], 48));
  command.text("sku", products_[index].sku);
  command.number("qty", qty);
  command.text("from", places_[store].name);
  command.text("to", "shop");
  setQty(store, index, held - qty);
  setQty(0, index, qtyAt(0, index) + qty);
}

void Goods::waste(CommandText& command) {
  size_t place = placeFor(0.15);
  if (!stockedAt(place)) place = 0;
  uint32_t index = stockedProduct(place);
  const ProductModel& p = products_[index];
  int64_t held = qtyAt(place, index);
  int64_t qty = std::min(held, p.weighed ? 100 + int64_t(rng_.below(1500)) : (1 + int64_t(rng_.below(3))) * 1000);
  std::string_view reason = p.perishable && rng_.chance(0.6) ? kWasteReasons[rng_.chance(0.7) ? 0 : 5]
                                                             : kWasteReasons[rng_.below(kWasteReasons.size())];
  command.text("sku", p.sku);
  command.text("loc", places_[place].name);
  command.number("qty", qty);
  command.text("reason", reason);
  setQty(place, index, held - qty);
}

}  // namespace qv::bench
