// What the log needs of the areas, and nothing else: the building step of a
// command type, the facts each area records, what the areas index after an
// event is applied, and the state's snapshot. The log calls these; the one
// file that names every area (engine/areas.cpp) defines them, so no file of
// the log includes an area.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/log/building.h"
#include "engine/state/event.h"
#include "engine/log/meta.h"
#include "engine/state/state.h"

namespace qv {

// The step for a command type, or nullptr when the type is not known.
BuildStep findBuildStep(std::string_view type);

// The facts of every area, each area's list apart.
std::span<const std::span<const MetaFact>> factAreas();

// The indexes the areas keep beside their records (the books' day totals,
// the day's sales), updated once an event is applied.
void indexApplied(State& state, const AppliedEvent& event);

// The canonical text of a state for comparison (what `snapshot` gives);
// the self-check also compares parts of two states with it.
std::string snapshotOf(const State& state);

}  // namespace qv
