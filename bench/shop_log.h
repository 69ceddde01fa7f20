// Big, realistic shop logs for benchmarks: the life of one shop, drawn from a
// seed, posted command by command through the real engine so that every
// event is truly built, validated and sealed.
//
// The same seed always gives the same log, byte for byte, and a shorter log
// is always a prefix of a longer one of the same seed (nothing in the shop's
// life depends on how many events are asked for). No clock, no random
// device: every choice comes from one splitmix64 stream.
//
// What a shop does is a table of weighted command makers in shop_log.cpp;
// when the engine learns a new command type, its maker goes into that table
// and nothing else changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ledger.h"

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

// The shop: its calendar, drawers, staff and cost centres, and the commands
// it sends, one at a time, each valid after every earlier one was sealed.
class ShopLife {
 public:
  explicit ShopLife(uint64_t seed);
  ~ShopLife();
  ShopLife(ShopLife&&) noexcept;
  ShopLife& operator=(ShopLife&&) noexcept;

  // The next command as JSON text, in the member order a page would send.
  std::string nextCommand();

  struct Life;

 private:
  std::unique_ptr<Life> life_;
};

// Posts the shop's next command to `engine` and returns the sealed event's
// canonical text. A refusal or a duplicate means the generator and the
// engine disagree about the shop: it throws std::runtime_error naming the
// command.
std::string_view postNext(ShopLife& life, LedgerEngine& engine);

// Seals `events` events of the shop seeded `seed` into `engine`, handing
// each event's canonical text to `onEvent` as it is sealed.
void sealShopLog(uint64_t seed, size_t events, LedgerEngine& engine,
                 const std::function<void(std::string_view)>& onEvent);

// The same log as text lines, one event each.
std::vector<std::string> shopLogLines(uint64_t seed, size_t events);

}  // namespace qv::bench
