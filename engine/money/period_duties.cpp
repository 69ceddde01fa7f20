/*
 * Month-end checks for one month: depreciation is missing when any live asset still above salvage
 * lacks that month in its booked months; payroll is missing only for a shop with active staff that
 * has run payroll before.
 */
#include "engine/money/period_duties.h"

#include <algorithm>

#include "engine/staff/staff.h"

namespace qv {

bool depreciationMissing(const State& state, std::string_view month) {
  return std::any_of(state.assets.begin(), state.assets.end(), [month](const auto& entry) {
    const Asset& asset = entry.second;
    bool booked = std::find(asset.months.begin(), asset.months.end(), month) != asset.months.end();
    // Cost 1000, booked 900, salvage 100 leaves 100, not above salvage, so that asset no longer
    // counts.
    return !asset.disposed && asset.cost - asset.booked > asset.salvage && !booked;
  });
}

bool payrollMissing(const State& state, std::string_view month) {
  bool staffActive =
      std::any_of(state.staff.begin(), state.staff.end(), [](const auto& entry) { return entry.second.active; });
  return staffActive && !payrollDone(state, month) && !state.payrollMonths.empty();
}

}  // namespace qv
