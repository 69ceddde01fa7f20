// The facts of an event's `meta`, recorded into the state by the applying
// step. Each kind of fact has one entry: a check (events also arrive from
// other devices and files, so their facts are checked before anything is
// recorded) and a recorder. Members this engine does not know are left alone.
#pragma once

#include <span>
#include <string_view>

#include "engine/base/canonical.h"
#include "engine/base/json.h"
#include "engine/base/primitives.h"
#include "engine/state/event.h"
#include "engine/state/state.h"

namespace qv {

// The event a fact came in: its day and who signed it ("" for no one).
struct FactSource {
  std::string_view date;
  std::string_view by;
};

struct MetaFact {
  std::string_view member;
  // Whether a value from anywhere (another device, a file) has the form the
  // recorder relies on: types, sizes, known references.
  bool (*sound)(const State& state, const Json& value);
  void (*record)(State& state, const Json& value, const AppliedEvent& event);
  // For a fact that also depends on its event, checked after `sound`: an
  // approval only the approver whose turn it is may sign, a quote used only
  // while it is valid. Absent when the value alone decides.
  bool (*fitsSource)(const State& state, const Json& value, const FactSource& source) = nullptr;
};

// The two ways a fact's `sound` reuses the checks of its building step. A
// check refuses by raising; a refusal means "not sound".
// Runs the check; sound when it passes.
template <typename Check>
bool passes(Check&& check) {
  try {
    check();
    return true;
  } catch (const EngineError&) {
    return false;
  }
}
// Runs the check again on the fact as recorded; sound when it passes and
// gives the fact back unchanged, compared as canonical text (the form the
// event was hashed in).
template <typename Check>
bool passesAgain(Check&& check, const Json& fact) {
  try {
    return canonicalJson(check()) == canonicalJson(fact);
  } catch (const EngineError&) {
    return false;
  }
}

// The name of the first malformed member, or of one that does not fit the
// event it came in, or empty when all are sound.
std::string_view malformedMeta(const State& state, const Json& meta, const FactSource& source);
void recordMeta(State& state, const AppliedEvent& event);

}  // namespace qv
