// The life of a shop, drawn from one seed.
//
// A shop gets a profile first (currency, drawers, staff, cost centres, how
// busy it is), then lives day by day from its opening day: each day has a
// number of actions shaped by the weekday and a little noise, a few days are
// closed, and every action is one command from the table of weighted makers.
// A maker may say it is not ready (a month-end lock only once a month has
// ended and is not locked yet), so the table also carries the shop's rules.
// The catalogue and the stock are kept in shop_goods, which knows what the
// shop holds where, so its sales, counts, transfers and waste are ones the
// engine accepts. Sales, buying, requests, people, money and customers have
// makers of their own (shop_sales, shop_buying, shop_requests, shop_people,
// shop_money, shop_customers); purchases are what stocks the shop, and sales
// are most of what it does.
//
// Every draw comes from one splitmix64 stream in a fixed order and nothing
// looks ahead at how many events are wanted, which is what makes a short log
// a prefix of a long one.
#include "bench/shop_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "bench/command_text.h"
#include "bench/shop_goods.h"
#include "bench/shop_life.h"
#include "bench/shop_makers.h"
#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/books/books.h"

namespace qv::bench {

uint64_t SplitMix64::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t SplitMix64::below(uint64_t bound) {
  // Multiply-shift instead of modulo: no bias worth caring about at these
  // bounds, and no division.
  return uint64_t(uint128(next()) * bound >> 64);
}

double SplitMix64::unit() { return double(next() >> 11) * 0x1.0p-53; }

bool SplitMix64::chance(double probability) { return unit() < probability; }

namespace {

// Days since 1970-01-01 and back (proleptic Gregorian calendar).
Civil civilFromDays(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = unsigned(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  unsigned d = doy - (153 * mp + 2) / 5 + 1;
  unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {int(yoe + era * 400 + (m <= 2)), m, d};
}

int64_t daysFromCivil(Civil c) {
  int y = c.year - (c.month <= 2);
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = unsigned(y - era * 400);
  unsigned doy = (153 * (c.month > 2 ? c.month - 3 : c.month + 9) + 2) / 5 + c.day - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

std::string dayText(Civil c) {
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02u-%02u", c.year, c.month, c.day);
  return out;
}

// The shops this product is for: Egyptian pounds, Gulf currencies with two
// decimals, and the three-decimal ones (Kuwaiti dinar and its neighbours).
const std::vector<Weighted<Currency>> kCurrencies = {
    {{2, 50, 250000, 1, 1400}, 60},
    {{2, 20, 120000, 0.077, 1500}, 25},
    {{3, 5, 25000, 0.0065, 500}, 15},
};

// Stores that hold stock besides the shop floor, as owners name them.
const char* const kStores[] = {"مخزن", "المخزن الرئيسي", "store", "warehouse 2"};

const char* const kExtraDrawers[] = {"CASH:till1", "CASH:till2", "CASH:till3", "CASH:cafe", "CASH:delivery", "CASH:back"};

// Cost centres as owners name them, Arabic and English alike.
const char* const kCostCentres[] = {"الفرع الرئيسي", "فرع المعادي", "كافيه", "delivery", "online", "warehouse"};

constexpr double kWeekdayFactor[7] = {0.9, 0.85, 0.85, 0.95, 1.25, 1.2, 1.0};  // Sunday first

// People the shop sells to on credit and hires, Arabic and English names.
const char* const kFirstNames[] = {"محمد", "أحمد", "محمود", "سعيد", "فاطمة", "منى", "هدى", "Omar", "Sara", "Hassan", "Mona", "Youssef"};
const char* const kLastNames[] = {"السيد", "علي", "حسن", "عبد الله", "إبراهيم", "Adel", "Kamal", "Fahmy"};
const char* const kSuppliers[] = {"شركة النيل للتوريدات", "المتحدة للأغذية", "El Masreyeen Trading", "Gulf Foods Co.",
                                  "مؤسسة الأمانة", "Delta Distribution", "شركة الفجر", "Cairo Cleaning Supplies"};

}  // namespace

ShopLife::Life::Life(uint64_t seed) : rng(seed) {
  currency = pick(rng, kCurrencies);
  taxRateBp = rng.chance(0.9) ? currency.vatBp : 0;  // a few small shops are not registered

  std::vector<std::string> drawers;
  for (const char* d : kExtraDrawers)
    if (rng.chance(0.35)) drawers.emplace_back(d);
  moneyAccounts.push_back({"CASH:main", drawers.empty() ? 65u : 40u});
  for (const auto& d : drawers) moneyAccounts.push_back({d, uint32_t(25 / drawers.size() + 1)});
  moneyAccounts.push_back({"BANK", 20});
  moneyAccounts.push_back({"WALLET", 8});
  moneyAccounts.push_back({"CARD", 7});

  for (uint64_t n = 3 + rng.below(10); n; --n) staff.push_back("st-" + randomId(6));
  for (uint64_t n = 1 + rng.below(4); n; --n) devices.push_back("dev-" + randomId(8));
  for (const char* cc : kCostCentres)
    if (rng.chance(0.3)) costCentres.emplace_back(cc);
  ccShare = costCentres.empty() ? 0 : 0.05 + 0.25 * rng.unit();
  phoneShare = 0.15 * rng.unit();
  meanPerDay = 120 + double(rng.below(300));
  std::vector<std::string> stores;
  for (const char* store : kStores)
    if (rng.chance(0.3)) stores.emplace_back(store);
  goods.emplace(rng, Pricing{currency.decimals, currency.perPound}, std::move(stores));

  auto personName = [this] {
    return std::string(kFirstNames[rng.below(std::size(kFirstNames))]) + " " + kLastNames[rng.below(std::size(kLastNames))];
  };
  for (uint64_t n = 5 + rng.below(40); n; --n) sales.customers.push_back(personName());
  for (size_t i = 0; i < staff.size(); ++i) {
    people.names.push_back(personName());
    people.salaries.push_back(money(double(4000 + rng.below(12000))));
  }
  for (const char* name : kSuppliers)
    if (buying.suppliers.size() < 2 || rng.chance(0.4))
      buying.suppliers.push_back({name, -1000, int64_t(rng.below(7))});

  day = daysFromCivil({2016, 1, 1}) + int64_t(rng.below(3 * 365)) - 1;
  nextDay();
  openedOn = today;
}

std::string ShopLife::Life::randomId(size_t length) {
  static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  for (size_t i = 0; i < length; ++i) out.push_back(digits[rng.below(36)]);
  return out;
}

std::string ShopLife::Life::randomCode(size_t length) {
  std::string code = randomId(length);
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return code;
}

// A random UUID (version 4) as the write gate makes it for an opId and the
// product screen for a sku; on a phone over the shop's LAN there is none,
// and the page falls back to the milliseconds since 1970, "-" and a random
// base-36 text.
std::string ShopLife::Life::freshId() {
  if (rng.chance(phoneShare)) {
    constexpr int64_t kOpen_ms = 9 * 3600 * 1000, kHours_ms = 14 * 3600 * 1000, kCairo_ms = 2 * 3600 * 1000;
    double at = (double(actionIndex) + rng.unit()) / double(actionsToday);
    int64_t ms = day * 86400000 + kOpen_ms + int64_t(at * kHours_ms) - kCairo_ms;
    return std::to_string(ms) + "-" + randomId(8);
  }
  uint64_t hi = rng.next(), lo = rng.next();
  hi = (hi & ~0xF000ull) | 0x4000ull;                          // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
  char out[40];
  std::snprintf(out, sizeof out, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32), unsigned(hi >> 16) & 0xFFFF,
                unsigned(hi) & 0xFFFF, unsigned(lo >> 48), (unsigned long long)(lo & 0xFFFFFFFFFFFFull));
  return out;
}

// Who acts: mostly the owner, then staff signed in by name, the shared
// cashier sign-in, or a member device's id when its command came without one.
// Empty means the command carries no `by`.
std::string ShopLife::Life::actor(double ownerShare) {
  double r = rng.unit();
  if (r < ownerShare) return "owner";
  r = (r - ownerShare) / (1 - ownerShare);
  if (r < 0.55) return staff[rng.below(staff.size())];
  if (r < 0.85) return "cashier";
  if (r < 0.97) return devices[rng.below(devices.size())];
  return {};
}

// Owners put in round sums more often than odd ones.
int64_t ShopLife::Life::amount() {
  double major = std::exp(std::log(currency.lowMajor) +
                          rng.unit() * (std::log(currency.highMajor) - std::log(currency.lowMajor)));
  int64_t scale = currency.decimals == 3 ? 1000 : 100;
  double style = rng.unit();
  if (style < 0.55) {
    double step = major >= 1000 ? 100 : 10;
    return std::max<int64_t>(1, int64_t(std::llround(major / step) * step)) * scale;
  }
  if (style < 0.85) return std::max<int64_t>(1, std::llround(major)) * scale;
  return std::max<int64_t>(1, std::llround(major * double(scale)));
}

int64_t ShopLife::Life::money(double pounds) const {
  return std::max<int64_t>(1, std::llround(pounds * currency.perPound * std::pow(10.0, currency.decimals)));
}

std::pair<std::string, int64_t> ShopLife::Life::richest(std::initializer_list<std::string_view> accounts) const {
  std::pair<std::string, int64_t> best{std::string(*accounts.begin()), INT64_MIN};
  for (std::string_view account : accounts)
    if (int64_t held = balance(state(), account); held > best.second) best = {std::string(account), held};
  return best;
}

void remember(std::vector<std::string>& ring, size_t& next, std::string id, size_t size) {
  if (ring.size() < size) ring.push_back(std::move(id));
  else ring[next] = std::move(id);
  next = (next + 1) % size;
}

const std::string& recent(SplitMix64& rng, const std::vector<std::string>& ring, size_t next) {
  double u = rng.unit();
  size_t back = size_t(u * u * double(ring.size()));  // 0 is the newest
  return ring[(next + ring.size() - 1 - std::min(back, ring.size() - 1)) % ring.size()];
}

void ShopLife::Life::nextDay() {
  for (;;) {
    ++day;
    if (rng.chance(0.015)) continue;  // Eid, a power cut, the owner's wedding
    double factor = kWeekdayFactor[(day + 4) % 7] * (0.6 + 0.8 * rng.unit());
    actionsToday = uint32_t(std::max<int64_t>(1, std::llround(meanPerDay * factor)));
    break;
  }
  actionIndex = 0;
  civil = civilFromDays(day);
  today = dayText(civil);
}

std::string dayTextOf(int64_t days) { return dayText(civilFromDays(days)); }

// The last day of the month before today's.
std::string ShopLife::Life::lastMonthEnd() const {
  return dayText(civilFromDays(daysFromCivil({civil.year, civil.month, 1}) - 1));
}

namespace {

bool always(const Life&) { return true; }

void makeCapital(Life& life, CommandText& command) {
  command.text("account", pick(life.rng, life.moneyAccounts));
  command.number("amount", life.amount());
}

// Closing the books of a month: once a month the shop traded in has ended
// and a day has passed, the owner or the accountant locks it, sooner or
// later, never backwards.
bool monthToLock(const Life& life) {
  if (life.civil.day < 2) return false;
  std::string end = life.lastMonthEnd();
  return end > life.lockedThrough && end >= life.openedOn;
}

void makeLockPeriod(Life& life, CommandText& command) {
  life.lockedThrough = life.lastMonthEnd();
  command.text("through", life.lockedThrough);
}

// The catalogue of a big shop: half of it entered in the first weeks, the
// rest added steadily, about 20,000 products after a million commands.
constexpr double kCatalogue = 20'000;

bool catalogueGrowing(const Life& life) {
  double n = double(life.commandsMade);
  return double(life.goods->productCount()) < kCatalogue * (0.5 * -std::expm1(-n / 25'000) + 0.5 * n / 1e6);
}

bool haveProducts(const Life& life) { return life.goods->productCount() > 0; }
bool shopStocked(const Life& life) { return life.goods->stockedAt(0); }
bool storesStocked(const Life& life) { return life.goods->storesStocked(); }

void makeNewProduct(Life& life, CommandText& command) { life.goods->newProduct(command, life.freshId(), life.day); }
void makeMistypedProduct(Life& life, CommandText& command) {
  life.goods->newProductWithTakenCode(command, life.freshId(), life.day);
}
void makeResave(Life& life, CommandText& command) { life.goods->resaveProduct(command, life.day); }
void makePriceChange(Life& life, CommandText& command) { life.goods->changePrice(command, life.day); }
void makeArrival(Life& life, CommandText& command) { life.goods->receive(command); }
void makeRecount(Life& life, CommandText& command) { life.goods->recount(command); }
void makeTransfer(Life& life, CommandText& command) { life.goods->transferToShop(command); }
void makeWaste(Life& life, CommandText& command) { life.goods->waste(command); }

// The shop's goods. Weights are relative to the other areas': with a few
// hundred actions a day, a lock comes some days after a month ends; while
// the catalogue is behind its growth, new products take about a fifth of the
// actions; arrivals counted in (goods that come without an invoice) are few
// beside purchases; about one command in a thousand is a mistake the engine
// refuses.
const CommandMaker kGoodsMakers[] = {
    {"capital", 250, always, makeCapital, 0.68},
    {"lockPeriod", 6, monthToLock, makeLockPeriod, 0.85},
    {"productUpsert", 4000, catalogueGrowing, makeNewProduct, 0.8},
    {"productUpsert", 40, haveProducts, makeResave, 0.9},
    {"productUpsert", 4, haveProducts, makeMistypedProduct, 0.8},
    {"priceChange", 200, haveProducts, makePriceChange, 0.9},
    {"stockCount", 250, haveProducts, makeArrival, 0.6},
    {"stockCount", 150, shopStocked, makeRecount, 0.4},
    {"stockTransfer", 250, storesStocked, makeTransfer, 0.5},
    {"waste", 60, shopStocked, makeWaste, 0.5},
};

const std::vector<const CommandMaker*>& allMakers() {
  static const std::vector<const CommandMaker*> all = [] {
    std::vector<const CommandMaker*> makers;
    for (const auto& maker : kGoodsMakers) makers.push_back(&maker);
    for (auto area : {salesMakers(), buyingMakers(), requestMakers(), peopleMakers(), moneyMakers(), customerMakers()})
      for (const auto& maker : area) makers.push_back(&maker);
    return makers;
  }();
  return all;
}

// A shop that comes with its catalogue: the owner types it all in once the
// opening balances are in, before anything is sold.
bool typingCatalogueIn(const Life& life) {
  return life.commandsMade >= 20 && life.goods->productCount() < life.productsTypedIn;
}

const CommandMaker kTypedInProduct{"productUpsert", 1, typingCatalogueIn, makeNewProduct, 1};

const CommandMaker& chooseMaker(Life& life) {
  if (const CommandMaker* next = exchangeFollowUp(life)) return *next;
  if (const CommandMaker* next = shiftFollowUp(life)) return *next;
  if (typingCatalogueIn(life)) return kTypedInProduct;
  static thread_local std::vector<const CommandMaker*> ready;
  ready.clear();
  uint64_t total = 0;
  for (const CommandMaker* maker : allMakers())
    if (maker->ready(life)) {
      ready.push_back(maker);
      total += maker->weight;
    }
  uint64_t r = life.rng.below(total);
  for (const CommandMaker* maker : ready) {
    if (r < maker->weight) return *maker;
    r -= maker->weight;
  }
  throw std::logic_error("no command maker is ready");
}

}  // namespace

ShopLife::ShopLife(uint64_t seed, size_t products) : life_(std::make_unique<Life>(seed)) {
  life_->productsTypedIn = products;
}
ShopLife::~ShopLife() = default;
ShopLife::ShopLife(ShopLife&&) noexcept = default;
ShopLife& ShopLife::operator=(ShopLife&&) noexcept = default;

std::string ShopLife::nextCommand(LedgerEngine& engine) {
  Life& life = *life_;
  life.engine = &engine;
  // The second half of an exchange and the drawer's close are made the same
  // day, past the day's count.
  if (life.actionIndex >= life.actionsToday && !life.sales.exchange && !shiftFollowUp(life)) life.nextDay();
  const CommandMaker& maker = chooseMaker(life);
  ++life.commandsMade;
  life.goods->begin();
  life.opId = life.freshId();
  life.actingAs.reset();
  CommandText command;
  command.text("type", maker.type);
  maker.make(life, command);
  // What the write gate adds to every command.
  command.text("opId", life.opId);
  command.text("date", life.today);
  std::string by = life.actingAs ? *life.actingAs : life.actor(maker.ownerShare);
  if (!by.empty()) command.text("by", by);
  if (life.rng.chance(life.ccShare)) {
    std::string cc = life.costCentres[life.rng.below(life.costCentres.size())];
    // A cost centre typed with a stray blank now and then: sealed trimmed.
    command.text("cc", life.rng.chance(0.01) ? " " + cc + " " : cc);
  }
  ++life.actionIndex;
  return command.done();
}

void ShopLife::refused(std::string_view type, std::string_view code) {
  life_->goods->takeBack();
  life_->sales.exchange.reset();
  ++life_->refusals[std::string(type).append(" ").append(code)];
}

const Refusals& ShopLife::refusals() const { return life_->refusals; }

std::optional<std::string_view> postNext(ShopLife& life, LedgerEngine& engine) {
  std::string text = life.nextCommand(engine);
  rapidjson::Document command;
  if (auto error = parseJson(text, command, command.GetAllocator()))
    throw std::runtime_error("generated command is not JSON (" + error->detail + "): " + text);
  PostResult result;
  try {
    result = engine.post(command);
  } catch (const EngineError& e) {
    life.refused(jsonText(command["type"]), e.code());
    return std::nullopt;
  }
  if (result.duplicate) throw std::runtime_error("generated command repeats an opId: " + text);
  return result.event;
}

Refusals sealShopLog(uint64_t seed, size_t events, LedgerEngine& engine,
                     const std::function<void(std::string_view)>& onEvent, size_t products) {
  constexpr uint64_t kRefusalsTolerated = 1000;
  ShopLife life(seed, products);
  uint64_t refused = 0;
  for (size_t sealed = 0; sealed < events;) {
    if (auto event = postNext(life, engine)) {
      onEvent(*event);
      ++sealed;
    } else if (++refused > sealed + kRefusalsTolerated) {
      throw std::runtime_error("the engine refuses most generated commands: " + refusalsText(life.refusals()));
    }
  }
  return life.refusals();
}

std::vector<std::string> shopLogLines(uint64_t seed, size_t events, Refusals* refusals) {
  LedgerEngine engine;
  std::vector<std::string> lines;
  lines.reserve(events);
  Refusals refused = sealShopLog(seed, events, engine, [&lines](std::string_view event) { lines.emplace_back(event); });
  if (refusals) *refusals = std::move(refused);
  return lines;
}

std::string refusalsText(const Refusals& refusals) {
  uint64_t total = 0;
  std::string kinds;
  for (const auto& [kind, count] : refusals) {
    total += count;
    kinds.append(kinds.empty() ? ": " : ", ").append(std::to_string(count)).append(" ").append(kind);
  }
  return std::to_string(total) + " refused" + kinds;
}

uint64_t benchSeed() {
  static const uint64_t seed = [] {
    const char* text = std::getenv("QORVANA_BENCH_SEED");
    return text && *text ? std::strtoull(text, nullptr, 10) : 20240601ull;
  }();
  return seed;
}

std::unique_ptr<OpenShop> openShop(size_t events) {
  auto shop = std::make_unique<OpenShop>();
  while (shop->engine.size() < events) postNext(shop->life, shop->engine);
  std::fprintf(stderr, "shop log of %zu events: %s\n", shop->engine.size(), refusalsText(shop->life.refusals()).c_str());
  return shop;
}

}  // namespace qv::bench
