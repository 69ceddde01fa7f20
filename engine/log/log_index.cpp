// How an applied event adds to the statements' index; see log_index.h.
#include "engine/log/log_index.h"

#include "engine/state/books_index.h"

namespace qv {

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
    if (!line.party || (line.account != "AR" && line.account != "AP")) continue;
    MovesByDay& side = line.account == "AR" ? customers_ : suppliers_;
    side[dayKey].push_back({uint32_t(position), internParty(*line.party), line.debit - line.credit});
  }
}

}  // namespace qv
