// Big, realistic shop logs for benchmarks: the life of one shop, drawn from a
// seed, posted command by command through the real engine so that every
// event is truly built, validated and sealed.
//
// The same seed always gives the same log, byte for byte, and a shorter log
// is always a prefix of a longer one of the same seed (nothing in the shop's
// life depends on how many events are asked for). No clock, no random
// device: every choice comes from one splitmix64 stream.
//
// What a shop does is a table of weighted command makers (shop_makers.h);
// when the engine learns a new command type, its maker goes into the table
// of its area and nothing else changes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ledger.h"

namespace qv::bench {

// splitmix64: tiny, fast, and every seed gives a good stream.
class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : state_(seed) {}
  uint64_t next();
  uint64_t below(uint64_t bound);    // uniform in [0, bound), bound > 0
  double unit();                      // uniform in [0, 1)
  bool chance(double probability);

 private:
  uint64_t state_;
};

template <typename T>
struct Weighted {
  T value;
  uint32_t weight;
};

template <typename T>
const T& pick(SplitMix64& rng, const std::vector<Weighted<T>>& items) {
  uint64_t total = 0;
  for (const auto& item : items) total += item.weight;
  uint64_t r = rng.below(total);
  for (const auto& item : items) {
    if (r < item.weight) return item.value;
    r -= item.weight;
  }
  return items.back().value;
}

// The day `days` after 1970-01-01 as a day text.
std::string dayTextOf(int64_t days);

// Commands the engine refused, by type and error code ("waste
// INSUFFICIENT_STOCK"); the shop goes on with its next command.
using Refusals = std::map<std::string, uint64_t>;

// The shop: its calendar, drawers, staff, cost centres and goods, and the
// commands it sends, one at a time, each valid after every earlier one was
// sealed but for the odd mistake the engine refuses.
class ShopLife {
 public:
  // `products`: a catalogue the shop types in before it trades, beyond the
  // one it grows as it goes (none unless asked).
  explicit ShopLife(uint64_t seed, size_t products = 0);
  ~ShopLife();
  ShopLife(ShopLife&&) noexcept;
  ShopLife& operator=(ShopLife&&) noexcept;

  // The next command as JSON text, in the member order a page would send,
  // for the engine that holds everything the shop sealed so far (the shop
  // reads it as its page would: a basket's total, what a sale has left).
  std::string nextCommand(LedgerEngine& engine);
  // The engine refused the last command: the shop forgets what it changed.
  void refused(std::string_view type, std::string_view code);
  const Refusals& refusals() const;

  struct Life;

 private:
  std::unique_ptr<Life> life_;
};

// Posts the shop's next command to `engine` and returns the sealed event's
// canonical text, or nothing when the engine refused it (counted in the
// life's refusals). A duplicate means the generator repeats opIds: it throws
// std::runtime_error naming the command.
std::optional<std::string_view> postNext(ShopLife& life, LedgerEngine& engine);

// Seals `events` events of the shop seeded `seed` into `engine`, handing
// each event's canonical text to `onEvent` as it is sealed; returns the
// commands refused on the way. More refusals than sealed events (beyond a
// first thousand) mean the generator no longer knows the shop: it throws.
Refusals sealShopLog(uint64_t seed, size_t events, LedgerEngine& engine,
                     const std::function<void(std::string_view)>& onEvent, size_t products = 0);

// The same log as text lines, one event each.
std::vector<std::string> shopLogLines(uint64_t seed, size_t events, Refusals* refusals = nullptr);

// "N refused: 3 waste INSUFFICIENT_STOCK, …" for a report on stderr.
std::string refusalsText(const Refusals& refusals);

// The benchmark shop's seed: QORVANA_BENCH_SEED, else 20240601. scripts/bench
// sets it to make the log files it replays as WebAssembly, so both sides
// replay the same events.
uint64_t benchSeed();

// The benchmark shop posted up to `events` events, for the benchmarks that
// ask it questions; its refusals are said on stderr.
struct OpenShop {
  ShopLife life{benchSeed()};
  LedgerEngine engine;
};
std::unique_ptr<OpenShop> openShop(size_t events);

}  // namespace qv::bench
