// The sealed event's canonical text, written member by member in key order
// (by, cmdHash, date, hash, lines, meta, moves, opId, prevHash, seq, type)
// without building a JSON object first: sealing runs on every post.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/state/event.h"

namespace qv {

struct SealFields {
  int64_t seq;
  std::string_view opId, cmdHash, type, date;
  std::optional<std::string_view> by;
  const std::vector<JournalLine>& lines;
  const std::vector<StockMove>& moves;
  const Json& meta;
  std::string_view prevHash;
};

// The canonical text of the event without its `hash` member.
std::string eventTextWithoutHash(const SealFields& fields);

// Puts `"hash":HEX` into a canonical event text that lacks it.
std::string withHash(std::string_view textWithoutHash, std::string_view hash);

}  // namespace qv
