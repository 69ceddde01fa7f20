// How an applied event adds to the books' running totals; see books_index.h.
#include "engine/state/books_index.h"

#include <cassert>

namespace qv {

// lower_bound followed by emplace_hint inserts a zero entry only when the key is missing, using
// one search.
void addTo(BooksIndex::Sums& sums, std::string_view key, int128 change) {
  auto it = sums.lower_bound(key);
  if (it == sums.end() || it->first != key) it = sums.emplace_hint(it, std::string(key), 0);
  it->second += change;
}

// Drops the dashes and reads the digits as a number, so YYYY-MM-DD becomes YYYYMMDD and numbers
// sort in day order. The assert only runs in builds with assertions on.
uint32_t dayNumber(std::string_view day) {
  assert(isDay(day));
  uint32_t n = 0;
  for (char c : day)
    if (c != '-') n = n * 10 + uint32_t(c - '0');
  return n;
}

// An event without lines leaves the index untouched and adds no empty day. Each line adds debit −
// credit in int128 to its day's account total. A line with a party also adds to that account's
// per-party total, which is not split by day.
void indexBooks(BooksIndex& index, const AppliedEvent& event) {
  if (event.lines.empty()) return;
  BooksIndex::Sums& day = index.days[dayNumber(event.date)];
  for (const auto& line : event.lines) {
    int128 net = int128(line.debit) - line.credit;
    addTo(day, line.account, net);
    if (line.party) addTo(index.parties[line.account], *line.party, net);
  }
}

}  // namespace qv
