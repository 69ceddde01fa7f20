// Calendar steps for the owner's checks: a day text n days away, and the
// logged events of a run of days read back from their sealed text.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/calendar.h"
#include "engine/log/ledger.h"

namespace qv {


// A logged event parsed from its sealed text.
struct ReadEvent {
  size_t position = 0;
  rapidjson::Document doc;
  std::string_view text(std::string_view key) const;  // "" when absent
  int64_t seq() const { return doc["seq"].GetInt64(); }
};

// Events with journal lines dated from..to (both included), in log order.
// A whole-log rule narrows what it reads before anything is parsed:
// `touches` keeps only days whose lines moved an account beginning with it,
// `type` only events of that type.
struct EventFilter {
  std::string_view touches, type;
};
std::vector<ReadEvent> eventsBetween(const LedgerEngine& engine, std::string_view from, std::string_view to,
                                     EventFilter filter = {});
// Where those events are in the log, in log order, none of them parsed.
std::vector<size_t> positionsBetween(const LedgerEngine& engine, std::string_view from, std::string_view to,
                                     EventFilter filter = {});

// The head of a sealed event read straight from its canonical text, for the
// few checks that count events without lines too (a count with no
// difference seals none). Only "by", "cmdHash" and "date" precede "hash",
// and "type" is the last member, so the first and last matches are the keys.
struct EventHead {
  std::string_view date, hash, type;
};
EventHead eventHead(std::string_view text);

// The journal lines of a sealed event as its text holds them, a JSON array
// that opens at `"lines":[` and closes at `],"meta":`: no text inside holds
// an unescaped quote, so the first of each is the event's own. Each line
// opens with its account, `{"account":"CODE",`, the first of its sorted
// members. A rule over the whole log parses this much of an event, if any.
std::string_view journalText(std::string_view text);

}  // namespace qv
