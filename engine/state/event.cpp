#include "engine/state/event.h"

namespace qv {

// Building steps drop every line of 0 or less, so an action may seal with
// fewer lines than its posting rule lists.
void Built::debit(std::string account, int64_t amount, std::optional<std::string> party) {
  if (amount > 0) lines.push_back({std::move(account), amount, 0, std::move(party)});
}

void Built::credit(std::string account, int64_t amount, std::optional<std::string> party) {
  if (amount > 0) lines.push_back({std::move(account), 0, amount, std::move(party)});
}

LineFault lineFault(const JournalLine& line) {
  if ((line.debit > 0) == (line.credit > 0)) return {"BAD_LINE", "a line is either debit or credit"};
  if ((line.account == "AR" || line.account == "AP") && (!line.party || line.party->empty()))
    return {"PARTY_REQUIRED", ""};
  return {};
}

}  // namespace qv
