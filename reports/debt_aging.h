// Debt aging: how long what each customer owes (or what the shop owes each
// supplier) has been open, as of a day. Every payment settles the oldest
// charge first; a payment beyond every open charge is held as an advance,
// and the next charge uses that advance up before it stays open.
//
// Read from the party movements the engine's log index keeps ("AR" lines
// for customers, "AP" lines for suppliers), so the cost follows the number
// of such lines up to the day asked for, never the length of the log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ledger.h"

namespace qv {

struct AgingRow {
  std::string id;  // the party
  int64_t d0_30 = 0, d31_60 = 0, d61_90 = 0, d90plus = 0;  // open charges by age in days
  int64_t advance = 0;  // minus what the party paid ahead
  int64_t total = 0;    // the four buckets plus `advance`
};

// Parties whose total or advance is not 0, largest total first (equal totals
// in text order of id, the same on every device). "BAD_DATE" unless `asOf`
// is a day text.
std::vector<AgingRow> debtAging(const LedgerEngine& engine, PartySide side, std::string_view asOf);

}  // namespace qv
