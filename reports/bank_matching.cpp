#include "reports/bank_matching.h"

#include <cstdlib>
#include <map>

#include "engine/base/calendar.h"
#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/money/money.h"
#include "reports/book_events.h"

namespace qv {

namespace {

// A bank books a payment a day or two after the shop does, or before it
// across a weekend and a holiday.
constexpr int64_t kWindowDays = 4;

// Whether the event's lines hold `onAccount`, looked for in its sealed text
// between "lines" and "meta", which canonical text writes in that order: a
// quote inside a text is escaped, so no name can end the lines early.
bool linesName(std::string_view text, std::string_view onAccount) {
  size_t from = text.find("\"lines\":[");
  if (from == std::string_view::npos) return false;
  size_t to = text.find("],\"meta\":", from);
  return text.substr(from, to == std::string_view::npos ? to : to - from).find(onAccount) != std::string_view::npos;
}

}  // namespace

std::vector<BankEntry> unmatchedBankEntries(const LedgerEngine& engine, std::string_view account) {
  std::vector<BankEntry> entries;
  // A line on the account holds this run of characters: most events are
  // passed over without being read.
  std::string onAccount = "\"account\":";
  appendJsonString(onAccount, account);
  JsonAlloc alloc;
  for (const auto& [dayKey, day] : engine.logIndex().days()) {
    // A day that never touched the account says so in its totals.
    if (day.accounts.find(account) == day.accounts.end()) continue;
    for (uint32_t position : day.positions) {
      std::string_view text = engine.eventText(position);
      if (!linesName(text, onAccount)) continue;
      alloc.Clear();
      BookEvent event = readBookEvent(text, alloc);
      int128 net = 0;
      for (const auto& line : event.lines)
        if (line.account == account) net += int128(line.debit) - line.credit;
      if (net == 0 || event.type == "reconcile" || reconciledIn(engine.state(), event.opId)) continue;
      entries.push_back({std::move(event.opId), std::move(event.date), std::move(event.type), event.seq,
                         safeSum(net, "net")});
    }
  }
  return entries;
}

std::vector<MatchedLine> matchStatement(std::span<const StatementLine> lines, std::span<const BankEntry> entries) {
  // Entries of each amount, in order, so a long statement does not walk
  // every entry for every line.
  std::map<int64_t, std::vector<size_t>> byAmount;
  for (size_t i = 0; i < entries.size(); ++i) byAmount[entries[i].net].push_back(i);
  std::vector<bool> taken(entries.size(), false);
  std::vector<MatchedLine> matched;
  for (const auto& line : lines) {
    MatchedLine& out = matched.emplace_back(MatchedLine{line, std::nullopt});
    auto same = byAmount.find(line.amount);
    if (same == byAmount.end() || !isDay(line.day)) continue;
    int64_t at = dayCount(line.day);
    for (size_t i : same->second)
      if (!taken[i] && std::llabs(dayCount(entries[i].date) - at) <= kWindowDays) {
        taken[i] = true;
        out.entry = i;
        break;
      }
  }
  return matched;
}

}  // namespace qv
