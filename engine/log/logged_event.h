// An earlier event of the log as the building steps that name one read it
// (the undo of a money movement, a bank-statement match): its type and its
// journal lines, in their order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/building.h"

namespace qv {

struct LoggedEvent {
  std::string type;
  std::vector<JournalLine> lines;
};

// The event sealed under `opId`, or nothing when the log has none.
std::optional<LoggedEvent> loggedEvent(const Building& building, std::string_view opId);

}  // namespace qv
