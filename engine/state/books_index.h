// Running totals of the books that the range queries read instead of the
// log: per business day, what that day's lines did to each account; per
// account and party, what all lines with that party did.
//
// Events may be dated out of order (a late entry, a peer's event): each one
// counts in its own day, whatever its place in the log. Totals are held in
// 128 bits, so adding an event can neither wrap nor fail half-way; a query
// checks the safe-integer range of what it hands out.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/primitives.h"
#include "engine/state/event.h"

namespace qv {

struct BooksIndex {
  using Sums = std::map<std::string, int128, std::less<>>;  // account or party -> debit minus credit
  std::map<uint32_t, Sums> days;                            // YYYYMMDD -> account -> that day's sum
  std::map<std::string, Sums, std::less<>> parties;         // account -> party -> sum over the log
};

// A day text (YYYY-MM-DD) as the number YYYYMMDD, which sorts the same way.
uint32_t dayNumber(std::string_view day);

// Adds `change` to the total under `key`, which starts at 0.
void addTo(BooksIndex::Sums& sums, std::string_view key, int128 change);

// Adds one applied event's lines; called once per event, after the state.
void indexBooks(BooksIndex& index, const AppliedEvent& event);

}  // namespace qv
