// Building steps: one per command type, looked up in one table (areas.h). A step reads
// the state, never changes it, and fills a Built with lines, moves and meta.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "engine/state/event.h"
#include "engine/state/state.h"

namespace qv {

class LedgerEngine;

struct Building {
  const State& state;
  bool previewing = false;
  // Scratch copy of every stock key this command touched, so that two lines
  // drawing on the same stock see each other (takeOut, putIn).
  std::map<std::string, StockRecord, std::less<>> stock{};
  // The log, for the steps that read an earlier event (logged_event.h).
  const LedgerEngine* log = nullptr;
};

using BuildStep = void (*)(Building& building, const Json& command, Built& out);

}  // namespace qv
