/*
 * Sums what one event's journal lines and stock moves do to each account, customer, supplier, gift
 * card and stock key, starting each key from its value in the state, then checks every sum against
 * the safe-integer range. The constructor only reads the state and commit writes the finished
 * sums, so a range failure throws before anything changes. entryFor keeps one entry per key in
 * order of first appearance. AR lines add debit minus credit to the customer, while AP and
 * GIFT_CARDS lines subtract it, so suppliers and gift cards hold what is owed to them.
 */
#include "engine/log/effects.h"

#include <unordered_map>

#include "engine/base/primitives.h"

namespace qv {

namespace {

// Finds or adds the entry for `key`, starting from its current value. Events
// are usually small, so a scan; a big one gets an index so cost stays linear.
template <typename Entry, typename Start>
Entry& entryFor(std::vector<Entry>& entries, std::unordered_map<std::string_view, size_t>& index,
                std::string_view key, Start start) {
  // Below 16 entries a scan is cheap. From 16 on, the index is built once from every entry, then
  // kept in step by each push below.
  constexpr size_t kScanLimit = 16;
  if (entries.size() < kScanLimit) {
    for (auto& e : entries)
      if (e.key == key) return e;
  } else {
    // An empty index means it is not built yet. Entries only grow, so once built it stays
    // non-empty.
    if (index.empty())
      for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].key, i);
    if (auto it = index.find(key); it != index.end()) return entries[it->second];
  }
  // start gives the key's value before this event: its state balance or stock record, or zero when
  // the state has none.
  entries.push_back(start(key));
  if (!index.empty()) index.emplace(entries.back().key, entries.size() - 1);
  return entries.back();
}

template <typename Map>
auto balanceStart(const Map& map) {
  // Captures the state's map by reference; the lambda is only called inside the constructor, while
  // that state is alive.
  return [&map](std::string_view key) {
    auto it = map.find(key);
    return Effects::Balance{std::string(key), it == map.end() ? 0 : it->second};
  };
}

bool inRange(int128 v) { return v >= -MAX_SAFE_INTEGER && v <= MAX_SAFE_INTEGER; }

void requireRange(const std::vector<Effects::Balance>& entries, std::string_view what) {
  for (const auto& e : entries)
    if (!inRange(e.sum))
      throw EngineError("NOT_INTEGER", std::string(what).append(" ").append(e.key).append(" must be a safe integer"));
}

template <typename Map>
void write(Map& map, const std::vector<Effects::Balance>& entries) {
  for (const auto& e : entries) {
    auto it = map.find(e.key);
    if (it == map.end()) map.emplace(e.key, e.after());
    else it->second = e.after();
  }
}

}  // namespace

Effects::Effects(const State& state, const std::vector<JournalLine>& lines, const std::vector<StockMove>& moves) {
  std::unordered_map<std::string_view, size_t> balanceAt, customerAt, supplierAt, giftAt, stockAt;
  // Indexes hold views of keys inside the vectors; reserving keeps them put.
  balances_.reserve(lines.size());
  for (const auto& line : lines) {
    // Summed in 128 bits so debit minus credit cannot wrap. For example, debit 500 and credit 0
    // add 500 to the account.
    int128 net = int128(line.debit) - line.credit;
    entryFor(balances_, balanceAt, line.account, balanceStart(state.balances)).sum += net;
    if (!line.party) continue;
    if (line.account == "AR") {
      // lines.size() is enough room because each line adds at most one entry to a party list.
      customers_.reserve(lines.size());
      entryFor(customers_, customerAt, *line.party, balanceStart(state.customers)).sum += net;
    } else if (line.account == "AP") {
      suppliers_.reserve(lines.size());
      // Subtracting net means an AP credit of 300 (net -300) raises the supplier's balance by 300.
      entryFor(suppliers_, supplierAt, *line.party, balanceStart(state.suppliers)).sum -= net;
    } else if (line.account == "GIFT_CARDS") {
      gifts_.reserve(lines.size());
      entryFor(gifts_, giftAt, *line.party, balanceStart(state.gifts)).sum -= net;
    }
  }
  stock_.reserve(moves.size());
  for (const auto& move : moves) {
    std::string key = stockKey(move.sku, move.loc);
    auto& entry = entryFor(stock_, stockAt, key, [&state](std::string_view k) {
      const StockRecord* held = state.stock.find(k);
      // A key the state does not hold starts at quantity 0 and value 0.
      StockRecord r = held ? *held : StockRecord{};
      return Stock{std::string(k), r.qty, r.value};
    });
    entry.qty += move.qty;
    entry.value += move.value;
  }
  // Only final sums are checked, after every line and move is added, so an intermediate sum
  // outside the range inside one event is not refused.
  requireRange(balances_, "balance of");
  requireRange(customers_, "balance of customer");
  requireRange(suppliers_, "balance of supplier");
  requireRange(gifts_, "balance of gift card");
  for (const auto& s : stock_)
    if (!inRange(s.qty) || !inRange(s.value))
      throw EngineError("NOT_INTEGER", "stock of " + s.key + " must be a safe integer");
}

// The sums are absolute results, not changes, so commit must get the same state the Effects was
// built from; on any other state it would overwrite later changes.
void Effects::commit(State& state) const {
  write(state.balances, balances_);
  write(state.customers, customers_);
  write(state.suppliers, suppliers_);
  write(state.gifts, gifts_);
  // The narrowing keeps every value, because the constructor refused any quantity or value outside
  // the safe-integer range.
  for (const auto& s : stock_) state.stock[s.key] = StockRecord{int64_t(s.qty), int64_t(s.value)};
}

}  // namespace qv
