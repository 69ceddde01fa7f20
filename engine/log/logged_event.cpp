#include "engine/log/logged_event.h"

#include "engine/log/ledger.h"

namespace qv {

// Events in the log were sealed here or checked on arrival, so their lines
// have their form.
std::optional<LoggedEvent> loggedEvent(const Building& building, std::string_view opId) {
  auto text = building.log ? building.log->eventOf(opId) : std::nullopt;
  if (!text) return std::nullopt;
  JsonAlloc alloc;
  Json event;
  parseJson(*text, event, alloc);
  LoggedEvent logged{std::string(jsonText(event["type"])), {}};
  for (const auto& l : event["lines"].GetArray()) {
    auto party = textMember(l, "party");
    logged.lines.push_back({std::string(jsonText(l["account"])), l["debit"].GetInt64(), l["credit"].GetInt64(),
                            party ? std::optional<std::string>(*party) : std::nullopt});
  }
  return logged;
}

}  // namespace qv
