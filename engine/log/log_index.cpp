// How an applied event adds to the statements' index; see log_index.h.
#include "engine/log/log_index.h"

#include <algorithm>

#include "engine/state/books_index.h"

namespace qv {

// Ids run from 0 in order of first appearance, so they index partyNames_. The lower_bound result
// serves both as the lookup and as the insertion hint.
uint32_t LogIndex::internParty(std::string_view name) {
  auto it = partyIds_.lower_bound(name);
  if (it != partyIds_.end() && it->first == name) return it->second;
  uint32_t id = uint32_t(partyNames_.size());
  partyNames_.emplace_back(name);
  partyIds_.emplace_hint(it, std::string(name), id);
  return id;
}

std::optional<uint32_t> LogIndex::partyId(std::string_view name) const {
  auto it = partyIds_.find(name);
  if (it == partyIds_.end()) return std::nullopt;
  return it->second;
}

// Every event is listed under its day in every_. Only events with lines reach days_ and the party
// moves.
void LogIndex::add(size_t position, const AppliedEvent& event) {
  uint32_t dayKey = dayNumber(event.date);
  every_[dayKey].push_back(uint32_t(position));
  if (event.lines.empty()) return;
  LoggedDay& day = days_[dayKey];
  day.positions.push_back(uint32_t(position));
  for (const auto& line : event.lines) {
    auto it = day.accounts.lower_bound(line.account);
    if (it == day.accounts.end() || it->first != line.account) it = day.accounts.emplace_hint(it, line.account, DebitCredit{});
    it->second.debit += line.debit;
    it->second.credit += line.credit;
    // Only AR and AP lines with a party become moves. Lines on other accounts, GIFT_CARDS
    // included, count only in the day's account totals.
    if (!line.party || (line.account != "AR" && line.account != "AP")) continue;
    Side& side = line.account == "AR" ? customers_ : suppliers_;
    // Stored as debit minus credit; debtSign later turns it into what the party owes.
    side.moves[dayKey].push_back({uint32_t(position), internParty(*line.party), line.debit - line.credit});
    side.end = uint32_t(position) + 1;
    // A move dated before the side's latest day marks a backdate. After a move dated on a later
    // day, a move dated on an earlier day at position 9 sets backdatedEnd to 10.
    if (dayKey < side.lastDay) side.backdatedEnd = side.end;
    side.lastDay = std::max(side.lastDay, dayKey);
  }
}

// The cached debts are extended from where the last call stopped. If a backdated move arrived
// after that point, the cache is cleared and the walk restarts from nothing. The end and latest
// day are then recorded so the next call starts there.
const std::vector<PartyDebts>& LogIndex::debtsNow(PartySide which) const {
  const Side& side = sideOf(which);
  if (side.backdatedEnd > side.keptEnd) {
    side.kept.clear();
    side.keptEnd = 0;
    side.keptDay = 0;
  }
  applyMoves(side.kept, partyNames_.size(), side.moves, side.keptDay, side.keptEnd, side.lastDay, debtSign(which));
  side.keptEnd = side.end;
  side.keptDay = side.lastDay;
  return side.kept;
}

}  // namespace qv
