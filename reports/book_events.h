// The events of a period as the statements read them: the members of the
// sealed text that a statement shows, and its journal lines. The log has
// verified every event when it was appended, so reading trusts its form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/event.h"
#include "engine/log/ledger.h"
#include "reports/statements.h"

namespace qv {

struct BookEvent {
  int64_t seq = 0;
  std::string date, type, opId, hash;
  std::optional<std::string> reverses;  // meta.reverses
  std::vector<JournalLine> lines;
};

BookEvent readBookEvent(std::string_view text, JsonAlloc& alloc);

// The index keys of a period's first and last day; "BAD_DATE" unless both
// are day texts.
std::pair<uint32_t, uint32_t> periodDays(Period period);

// Events with lines dated within the period, by date then seq.
std::vector<BookEvent> bookEventsBetween(const LedgerEngine& engine, Period period);

// The ledger of `code` (a prefix when it ends in ":") over a period's events
// already read, starting from its opening.
AccountLedger ledgerOfEvents(std::string_view code, const std::vector<BookEvent>& events, int128 opening);

// The journal of a period's events already read; of `type` only, when given.
std::vector<JournalEntry> journalOfEvents(const std::vector<BookEvent>& events, std::string_view type);

// What a sale took in as sales: the credits of its "SALES" lines.
int128 salesCredit(const BookEvent& sale);

// A total handed out of a statement, refused with "NOT_INTEGER" outside the
// safe-integer range.
int64_t safeSum(int128 total, std::string_view label);

}  // namespace qv
