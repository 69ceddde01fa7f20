#include "engine/log/self_check.h"

#include <cassert>
#include <vector>

#include "engine/log/areas.h"
#include "engine/state/keys.h"

namespace qv {

namespace {

// Past this many texts a whole comparison is cheaper than a slice.
constexpr size_t kSliceLimit = 100000;

void collectTexts(const Json& v, SelfCheck::Keys& keys) {
  if (v.IsString())
    keys.emplace(jsonText(v));
  else if (v.IsArray())
    for (const auto& item : v.GetArray()) collectTexts(item, keys);
  else if (v.IsObject())
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) collectTexts(m->value, keys);
}

// Everything an event may have changed is keyed by one of its texts, or by
// a stock key of its moves.
void collectKeys(const Json& event, SelfCheck::Keys& keys) {
  collectTexts(event["opId"], keys);
  collectTexts(event["lines"], keys);
  collectTexts(event["meta"], keys);
  for (const auto& move : event["moves"].GetArray())
    keys.insert(stockKey(jsonText(move["sku"]), jsonText(move["loc"])));
}

template <typename Map>
void copyAt(const Map& from, Map& to, const SelfCheck::Keys& keys, std::vector<size_t>& sizes) {
  sizes.push_back(from.size());
  for (const auto& key : keys)
    if (auto it = from.find(key); it != from.end()) to.insert(*it);
}

// The entries of every collection of the snapshot at `keys`; `sizes` gets
// each collection's size.
State sliceOf(const State& s, const SelfCheck::Keys& keys, std::vector<size_t>& sizes) {
  State slice;
  copyAt(s.balances, slice.balances, keys, sizes);
  copyAt(s.customers, slice.customers, keys, sizes);
  copyAt(s.suppliers, slice.suppliers, keys, sizes);
  copyAt(s.gifts, slice.gifts, keys, sizes);
  sizes.push_back(s.stock.size());
  for (const auto& key : keys)
    if (const StockRecord* record = s.stock.find(key)) slice.stock[key] = *record;
  copyAt(s.products, slice.products, keys, sizes);
  copyAt(s.drawers, slice.drawers, keys, sizes);
  copyAt(s.sales, slice.sales, keys, sizes);
  copyAt(s.offers.byId, slice.offers.byId, keys, sizes);
  copyAt(s.coupons, slice.coupons, keys, sizes);
  copyAt(s.purchases, slice.purchases, keys, sizes);
  copyAt(s.staff, slice.staff, keys, sizes);
  copyAt(s.assets, slice.assets, keys, sizes);
  copyAt(s.quotes, slice.quotes, keys, sizes);
  copyAt(s.customerInfo, slice.customerInfo, keys, sizes);
  copyAt(s.leads, slice.leads, keys, sizes);
  copyAt(s.devices, slice.devices, keys, sizes);
  copyAt(s.shifts, slice.shifts, keys, sizes);
  copyAt(s.reversed, slice.reversed, keys, sizes);
  copyAt(s.recurring, slice.recurring, keys, sizes);
  copyAt(s.reconciled, slice.reconciled, keys, sizes);
  sizes.push_back(s.payrollMonths.size());
  for (const auto& key : keys)
    if (s.payrollMonths.count(key)) slice.payrollMonths.insert(key);
  slice.lockedThrough = s.lockedThrough;
  return slice;
}

bool isBadStock(const StockRecord& r) { return r.qty < 0 || r.value < 0 || (r.qty == 0 && r.value != 0); }

// Moves `sum` by the change of the live value at `key` since it was last
// seen, which `seen` then holds.
void follow(const std::map<std::string, int64_t, std::less<>>& live, std::map<std::string, int64_t, std::less<>>& seen,
            std::string_view key, int128& sum) {
  auto now = live.find(key);
  if (now == live.end()) return;
  auto [it, added] = seen.try_emplace(now->first, 0);
  sum += int128(now->second) - it->second;
  it->second = now->second;
}

}  // namespace

SelfCheck::SelfCheck(Span span) : span_(span) { shadow_.keepsLog_ = false; }

const AuditFigures& SelfCheck::update(const LedgerEngine& live) {
  // Only an engine that holds its whole log can be checked against it (a
  // trial copy holds the state alone).
  assert(live.keepsLog_ && live.log_.size() == live.size());
  if (checked_ == 0 && !live.posted_) {
    adopt(live);
    return figures_;
  }
  assert(span_ == Span::Following || checked_ == 0);
  size_t from = checked_;
  Keys keys;
  JsonAlloc alloc;
  for (; checked_ < live.size(); ++checked_) {
    alloc.Clear();
    Json event;
    std::string_view text = live.eventText(checked_);
    parseJson(text, event, alloc);
    if (from > 0 && keys.size() <= kSliceLimit) collectKeys(event, keys);
    if (!figures_.replayProblem.empty()) continue;
    try {
      shadow_.replayNext(event, text);
    } catch (const EngineError& e) {
      figures_.replayProblem = e.what();
    } catch (...) {
      figures_.replayProblem = "chain broken";
    }
  }
  bool whole = from == 0 || keys.size() > kSliceLimit;
  if (whole)
    recount(live.state());
  else
    recount(live.state(), keys);
  if (figures_.replayProblem.empty()) compare(live.state(), whole ? nullptr : &keys);
  return figures_;
}

// A replay of the log would give the live state itself, so it is taken as
// the shadow at the cost of a copy instead of a second replay; a check made
// once compares nothing, so it needs no copy.
void SelfCheck::adopt(const LedgerEngine& live) {
  if (span_ == Span::Following) shadow_.state_ = live.state_;
  shadow_.count_ = live.count_;
  shadow_.lastHash_ = live.lastHash_;
  checked_ = live.count_;
  recount(live.state_);
}

void SelfCheck::recount(const State& live) {
  if (span_ == Span::Following) {
    balances_ = live.balances;
    customers_ = live.customers;
    suppliers_ = live.suppliers;
    stock_ = live.stock;
  }
  figures_.balances = figures_.customers = figures_.suppliers = figures_.stockValue = 0;
  figures_.badStock.clear();
  figures_.negativeMoney.clear();
  for (const auto& [account, balance] : live.balances) {
    figures_.balances += balance;
    if (isMoneyAccount(account) && balance < 0) figures_.negativeMoney.insert(account);
  }
  for (const auto& [id, balance] : live.customers) figures_.customers += balance;
  for (const auto& [id, balance] : live.suppliers) figures_.suppliers += balance;
  for (const auto& [key, record] : live.stock) {
    figures_.stockValue += record.value;
    if (isBadStock(record)) figures_.badStock.emplace(key);
  }
}

void SelfCheck::recount(const State& live, const Keys& keys) {
  for (const auto& key : keys) {
    follow(live.balances, balances_, key, figures_.balances);
    follow(live.customers, customers_, key, figures_.customers);
    follow(live.suppliers, suppliers_, key, figures_.suppliers);
    if (auto b = live.balances.find(key); b != live.balances.end()) {
      if (isMoneyAccount(key) && b->second < 0)
        figures_.negativeMoney.insert(key);
      else
        figures_.negativeMoney.erase(key);
    }
    const StockRecord* now = live.stock.find(key);
    if (!now) continue;
    StockRecord& seen = stock_[key];
    figures_.stockValue += int128(now->value) - seen.value;
    seen = *now;
    if (isBadStock(*now))
      figures_.badStock.insert(key);
    else
      figures_.badStock.erase(key);
  }
}

void SelfCheck::compare(const State& live, const Keys* keys) {
  bool same;
  if (!keys) {
    same = snapshotOf(live) == snapshotOf(shadow_.state());
  } else {
    std::vector<size_t> liveSizes, shadowSizes;
    State liveSlice = sliceOf(live, *keys, liveSizes), shadowSlice = sliceOf(shadow_.state(), *keys, shadowSizes);
    same = liveSizes == shadowSizes && snapshotOf(liveSlice) == snapshotOf(shadowSlice);
  }
  if (!same) figures_.replayProblem = "replay differs from live state";
}

}  // namespace qv
