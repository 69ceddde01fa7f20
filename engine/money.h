// Money movements and period control: building steps of the types that move
// money outside sales and purchases, and of the period lock.
#pragma once

#include "engine/building.h"

namespace qv {

void buildCapital(Building& building, const Json& command, Built& out);
void buildLockPeriod(Building& building, const Json& command, Built& out);

}  // namespace qv
