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
// `type` only events of that type, `needle` only events whose sealed text
// holds it.
struct EventFilter {
  std::string_view touches, type, needle;
};
std::vector<ReadEvent> eventsBetween(const LedgerEngine& engine, std::string_view from, std::string_view to,
                                     EventFilter filter = {});
// Where those events are in the log, in log order, none of them parsed.
std::vector<size_t> positionsBetween(const LedgerEngine& engine, std::string_view from, std::string_view to,
                                     EventFilter filter = {});
ReadEvent readEvent(const LedgerEngine& engine, size_t position);

// The head of a sealed event read straight from its canonical text, for the
// few checks that count events without lines too (a count with no
// difference seals none). Only "by", "cmdHash" and "date" precede "hash",
// and "type" is the last member, so the first and last matches are the keys.
struct EventHead {
  std::string_view date, hash, type;
};
EventHead eventHead(std::string_view text);

}  // namespace qv
