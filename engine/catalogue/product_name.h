// A product as the owner's texts name it: its name, or the code when the
// catalogue does not know it.
#pragma once

#include <string>
#include <string_view>

#include "engine/state/state.h"

namespace qv {

std::string productName(const State& state, std::string_view sku);

}  // namespace qv
