/*
 * Reads back the logged events of a run of days for the owner's checks. positionsBetween walks the
 * log index's days from the first to the last, skips days whose accounts hold none with the wanted
 * prefix, and keeps the positions whose sealed text ends with the wanted type. eventsBetween
 * parses each kept position into a ReadEvent. eventHead and journalText cut members straight out
 * of canonical text, with no parsing.
 */
#include "reports/day_steps.h"

#include <algorithm>

#include "engine/base/calendar.h"
#include "engine/base/primitives.h"
#include "engine/state/books_index.h"

namespace qv {

namespace {

bool touchesAccount(const LoggedDay& day, std::string_view prefix) {
  // Accounts are kept in key order, so any name beginning with the prefix sorts at or just after
  // the first key not below it, and that one key is enough to check.
  auto it = day.accounts.lower_bound(prefix);
  return it != day.accounts.end() && std::string_view(it->first).substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string_view ReadEvent::text(std::string_view key) const {
  auto v = textMember(doc, key);
  return v ? *v : std::string_view();
}

EventHead eventHead(std::string_view text) {
  auto valueAfter = [text](size_t at, std::string_view key) {
    if (at == std::string_view::npos) return std::string_view();
    size_t start = at + key.size();
    return text.substr(start, text.find('"', start) - start);
  };
  constexpr std::string_view kDate = "\"date\":\"", kHash = "\"hash\":\"", kType = "\"type\":\"";
  return {valueAfter(text.find(kDate), kDate), valueAfter(text.find(kHash), kHash),
          valueAfter(text.rfind(kType), kType)};
}

std::string_view journalText(std::string_view text) {
  constexpr std::string_view kOpen = "\"lines\":", kClose = "],\"meta\":";
  size_t from = text.find(kOpen);
  if (from == std::string_view::npos) return {};
  from += kOpen.size();
  size_t to = text.find(kClose, from);
  // Keeping the "]" at to returns the whole array; when either marker is missing the result is
  // empty.
  return to == std::string_view::npos ? std::string_view() : text.substr(from, to + 1 - from);
}

std::vector<size_t> positionsBetween(const LedgerEngine& engine, std::string_view from, std::string_view to,
                                     EventFilter filter) {
  requireDay(from);
  requireDay(to);
  // "type" is the last member of a sealed event, so its type ends the text.
  std::string typeEnd = filter.type.empty() ? "" : "\"type\":\"" + std::string(filter.type) + "\"}";
  // An empty typeEnd matches every text, so a filter without a type keeps every event of the kept
  // days.
  auto wanted = [&](std::string_view text) { return text.ends_with(typeEnd); };
  std::vector<size_t> positions;
  const auto& days = engine.logIndex().days();
  for (auto it = days.lower_bound(dayNumber(from)), end = days.upper_bound(dayNumber(to)); it != end; ++it) {
    if (!filter.touches.empty() && !touchesAccount(it->second, filter.touches)) continue;
    for (uint32_t position : it->second.positions)
      if (wanted(engine.eventText(position))) positions.push_back(position);
  }
  // Positions are gathered day by day; sorting puts them back in log order.
  std::sort(positions.begin(), positions.end());
  return positions;
}

std::vector<ReadEvent> eventsBetween(const LedgerEngine& engine, std::string_view from, std::string_view to,
                                     EventFilter filter) {
  std::vector<size_t> positions = positionsBetween(engine, from, to, filter);
  std::vector<ReadEvent> events(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    events[i].position = positions[i];
    // Each document parses with its own allocator, so every ReadEvent owns its values.
    parseJson(engine.eventText(positions[i]), events[i].doc, events[i].doc.GetAllocator());
  }
  return events;
}

}  // namespace qv
