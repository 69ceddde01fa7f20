// The month-end duties the reviewer and the month-close checklist both ask
// about: depreciation of the assets and the payroll of a month.
#pragma once

#include <string_view>

#include "engine/state/state.h"

namespace qv {

// Some asset not disposed, worth more than its salvage, has no depreciation
// booked for `month`.
bool depreciationMissing(const State& state, std::string_view month);

// Active staff exist, the month's payroll is not done, and the shop has run
// payroll before (a shop that never uses payroll is not nagged).
bool payrollMissing(const State& state, std::string_view month);

}  // namespace qv
