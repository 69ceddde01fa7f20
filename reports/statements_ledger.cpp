// Ledgers, the journal and party statements: the openings come from the day
// totals and the party movements of log_index.h, the lines from the
// period's own events, read once.
#include <algorithm>
#include <map>

#include "reports/book_events.h"
#include "reports/statements.h"

namespace qv {

namespace {

// A code ending in ":" matches by prefix; any other code must match exactly.
bool covers(std::string_view code, std::string_view account) {
  return code.ends_with(':') ? account.starts_with(code) : account == code;
}

// Sums the net debit of covered accounts over every day before `first`. Days are ordered, so the
// loop stops at the first day in the period.
int128 openingBefore(const LogIndex& index, std::string_view code, uint32_t first) {
  int128 opening = 0;
  for (auto day = index.days().begin(); day != index.days().end() && day->first < first; ++day)
    for (const auto& [account, moved] : day->second.accounts)
      if (covers(code, account)) opening += moved.debit - moved.credit;
  return opening;
}

}  // namespace

AccountLedger ledgerOfEvents(std::string_view code, const std::vector<BookEvent>& events, int128 opening) {
  AccountLedger ledger;
  ledger.account = std::string(code);
  // The trailing ":" is dropped for the lookup: "CASH:" looks up "CASH".
  ledger.info = accountInfo(code.ends_with(':') ? code.substr(0, code.size() - 1) : code);
  ledger.opening = safeSum(opening, "opening");
  int128 balance = opening;
  for (const auto& event : events)
    for (const auto& line : event.lines) {
      if (!covers(code, line.account)) continue;
      // Balances run in int128 and are checked through safeSum on each line. One event adds a line
      // for every covered line it has.
      balance += int128(line.debit) - line.credit;
      ledger.lines.push_back({event.date, event.seq, event.opId, event.type, line.party, line.debit, line.credit,
                              safeSum(balance, "balance")});
    }
  ledger.closing = safeSum(balance, "closing");
  return ledger;
}

AccountLedger accountLedger(const LedgerEngine& engine, std::string_view code, Period period) {
  uint32_t first = periodDays(period).first;
  return ledgerOfEvents(code, bookEventsBetween(engine, period), openingBefore(engine.logIndex(), code, first));
}

std::vector<JournalEntry> journalOfEvents(const std::vector<BookEvent>& events, std::string_view type) {
  std::map<std::string, AccountInfo, std::less<>> infos;  // the chart's few accounts, looked up once
  // Each account's info is looked up once and then served from the map; the returned reference
  // stays valid because map nodes do not move.
  auto infoOf = [&infos](const std::string& code) -> const AccountInfo& {
    auto it = infos.find(code);
    return it != infos.end() ? it->second : infos.emplace(code, accountInfo(code)).first->second;
  };
  std::vector<JournalEntry> entries;
  for (const auto& event : events) {
    // An empty type keeps every event.
    if (!type.empty() && event.type != type) continue;
    JournalEntry& entry = entries.emplace_back();
    entry.seq = event.seq;
    entry.date = event.date;
    entry.opId = event.opId;
    entry.type = event.type;
    entry.hash = event.hash;
    entry.reverses = event.reverses;
    int128 total = 0;
    for (const auto& line : event.lines) {
      entry.lines.push_back({infoOf(line.account), line.debit, line.credit, line.party});
      // The total counts debits only.
      total += line.debit;
    }
    entry.total = safeSum(total, "total");
  }
  return entries;
}

std::vector<JournalEntry> journalEntries(const LedgerEngine& engine, Period period, std::string_view type) {
  return journalOfEvents(bookEventsBetween(engine, period), type);
}

PartyStatement partyStatement(const LedgerEngine& engine, PartySide side, std::string_view party, Period period) {
  auto [first, last] = periodDays(period);
  PartyStatement statement;
  statement.side = side;
  statement.id = std::string(party);
  const LogIndex& index = engine.logIndex();
  auto id = index.partyId(party);
  int128 opening = 0, balance = 0;
  // The side's sign turns raw party amounts into debt direction, so a positive amount is a charge
  // on either side.
  int sign = debtSign(side);
  JsonAlloc alloc;
  const auto& moves = index.partyMoves(side);
  // Days are in order, so every movement before the period comes first.
  for (auto day = moves.begin(); id && day != moves.end() && day->first <= last; ++day)
    for (const PartyMove& move : day->second) {
      if (move.party != *id) continue;
      int64_t amount = sign * move.amount;
      balance += amount;
      // Movements before the period only advance the balance; the opening is the balance after the
      // last of them.
      if (day->first < first) {
        opening = balance;
        continue;
      }
      // The allocator is cleared before each event is read, so one event's parse is reused rather
      // than piling up.
      alloc.Clear();
      BookEvent event = readBookEvent(engine.eventText(move.position), alloc);
      // A positive amount goes under charge and a negative one under settle, so each line fills
      // exactly one of the two.
      statement.lines.push_back({std::move(event.date), event.seq, std::move(event.opId), std::move(event.type),
                                 std::max<int64_t>(amount, 0), std::max<int64_t>(-amount, 0),
                                 safeSum(balance, "balance")});
    }
  statement.opening = safeSum(opening, "opening");
  statement.closing = safeSum(balance, "closing");
  return statement;
}

}  // namespace qv
