// The engine command an expense or transfer step posts when its button runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace qv::sentences {

// Canonical JSON of the command without `opId` and `date` (the write gate
// adds them), the typed amount in minor units (unreadable = 0); nothing for
// the other kinds of step.
std::optional<std::string> stepToCommand(const Json& step, std::string_view currency);

}  // namespace qv::sentences
