// The parts of a sealed event that the applying step reads: its journal
// lines, its stock moves and its meta facts. Both paths into the log build
// one: sealing a new command and replaying an event from a store or a peer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"

namespace qv {

inline constexpr std::string_view GENESIS_HASH =
    "0000000000000000000000000000000000000000000000000000000000000000";

struct JournalLine {
  std::string account;
  int64_t debit = 0;
  int64_t credit = 0;
  std::optional<std::string> party;
};

struct StockMove {
  std::string sku;
  std::string loc;
  int64_t qty = 0;
  int64_t value = 0;
};

inline std::string stockKey(std::string_view sku, std::string_view loc) {
  std::string key;
  key.reserve(sku.size() + 1 + loc.size());
  key.append(sku).append("|").append(loc);
  return key;
}

// What a building step hands back: lines in the order of the posting rule,
// moves, and the facts for `meta` (always an object).
struct Built {
  std::vector<JournalLine> lines;
  std::vector<StockMove> moves;
  rapidjson::Document meta{rapidjson::kObjectType};

  void debit(std::string account, int64_t amount, std::optional<std::string> party = {});
  void credit(std::string account, int64_t amount, std::optional<std::string> party = {});
};

}  // namespace qv
