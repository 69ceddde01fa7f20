/*
 * Reads a slice of the log newest first and parses each event's JSON into a row. Each row holds
 * the event's opId, type, hash and optional author, the sum of its lines' debits as the amount
 * moved, the notes attached to its opId, and whether it has been reversed.
 */
#include "reports/ledger_list.h"

#include <algorithm>

#include "engine/money/money.h"
#include "engine/state/state.h"
#include "reports/book_events.h"

namespace qv {

std::vector<LedgerRow> ledgerRows(const LedgerEngine& engine, int64_t top, int64_t count) {
  std::vector<LedgerRow> rows;
  // A `top` past the log's end starts at the newest event; a `top` below 1 yields no rows.
  int64_t newest = std::min<int64_t>(top, int64_t(engine.size()));
  JsonAlloc alloc;
  // With `top` 50 and `count` 20 this reads seq 50 down to 31; a `count` of 0 or less reads
  // nothing.
  for (int64_t seq = newest; seq >= 1 && seq > newest - count; --seq) {
    alloc.Clear();
    std::string_view text = engine.eventText(size_t(seq - 1));
    Json event;
    parseJson(text, event, alloc);
    LedgerRow& row = rows.emplace_back();
    row.seq = seq;
    row.opId = std::string(textMember(event, "opId").value_or(""));
    row.type = std::string(textMember(event, "type").value_or(""));
    row.hash = std::string(textMember(event, "hash").value_or(""));
    if (auto by = textMember(event, "by")) row.by = std::string(*by);
    int128 moved = 0;
    if (const Json* lines = member(event, "lines"))
      for (const auto& line : lines->GetArray()) moved += member(line, "debit")->GetInt64();
    row.amount = safeSum(moved, "amount");
    if (auto notes = engine.state().notes.find(row.opId); notes != engine.state().notes.end())
      for (const auto& note : notes->second) row.notes.push_back(note.text);
    row.reversed = isReversed(engine.state(), row.opId);
  }
  return rows;
}

}  // namespace qv
