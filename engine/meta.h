// The facts of an event's `meta`, recorded into the state by the applying
// step. Each kind of fact has one entry: a check (events also arrive from
// other devices and files, so their facts are checked before anything is
// recorded) and a recorder. Members this engine does not know are left alone.
#pragma once

#include "engine/json.h"
#include "engine/state.h"

namespace qv {

// The name of the first malformed member, or empty when all are sound.
std::string_view malformedMeta(const Json& meta);
void recordMeta(State& state, const Json& meta);

}  // namespace qv
