// The parts of a sealed event that the applying step reads: its journal
// lines, its stock moves and its meta facts. Both paths into the log build
// one: sealing a new command and replaying an event from a store or a peer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/state/keys.h"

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

// An event as the applying step sees it, sealed here or replayed: what the
// state and its indexes are updated from.
struct AppliedEvent {
  int64_t seq;
  std::string_view date;
  std::string_view type;
  const std::vector<JournalLine>& lines;
  const std::vector<StockMove>& moves;
  const Json& meta;
  std::string_view opId{};  // the event's opId (a sale is kept under it)
  std::string_view by{};    // who acted, "" when the event names no one
  // The sealed event's canonical text as the log holds it (its blocks never
  // move), so a fact can be read back later instead of kept in the state.
  std::string_view text{};
};

// What a building step hands back: lines in the order of the posting rule,
// moves, and the facts for `meta` (always an object).
struct Built {
  std::vector<JournalLine> lines;
  std::vector<StockMove> moves;
  rapidjson::Document meta{rapidjson::kObjectType};

  void debit(std::string account, int64_t amount, std::optional<std::string> party = {});
  void credit(std::string account, int64_t amount, std::optional<std::string> party = {});
};

// The rule every journal line keeps, whether sealed here or read from a
// store or a peer: either a debit or a credit, not both and not neither, and
// a party on "AR" and "AP". Amounts are already known not to be negative.
struct LineFault {
  std::string_view code;  // empty when the line keeps the rule
  std::string_view message;
};
LineFault lineFault(const JournalLine& line);

}  // namespace qv
