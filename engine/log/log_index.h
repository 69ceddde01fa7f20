// Where in the log the statements look, so that a period's report reads the
// events of that period and never the whole log: per business day, the
// positions of that day's events with journal lines and what those lines
// did to each account (debit and credit apart, as a trial balance shows
// them); per side ("AR", "AP"), every line with a party as a movement; and
// per day every event, lines or not, for what counts a period's operations.
//
// Positions are places in the engine's log (0-based) and grow with it, so a
// day's list is in seq order. Events may be dated out of order: each counts
// in its own day. Sums are 128-bit so adding can neither wrap nor fail.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/primitives.h"
#include "engine/log/party_debts.h"
#include "engine/state/event.h"

namespace qv {

struct DebitCredit {
  int128 debit = 0;
  int128 credit = 0;
};

struct LoggedDay {
  std::vector<uint32_t> positions;                             // events with lines, in seq order
  std::map<std::string, DebitCredit, std::less<>> accounts;  // what the day's lines did
};

enum class PartySide { Customer, Supplier };

// Turns a side's debit minus credit into what the party owes.
inline int debtSign(PartySide side) { return side == PartySide::Customer ? 1 : -1; }

class LogIndex {
 public:
  using Days = std::map<uint32_t, LoggedDay>;                      // YYYYMMDD -> day
  using EventsByDay = std::map<uint32_t, std::vector<uint32_t>>;  // YYYYMMDD -> positions

  void add(size_t position, const AppliedEvent& event);

  const Days& days() const { return days_; }
  const EventsByDay& everyEvent() const { return every_; }
  const MovesByDay& partyMoves(PartySide side) const { return sideOf(side).moves; }
  // The latest day any move of the side is dated, 0 while it has none.
  uint32_t lastMoveDay(PartySide side) const { return sideOf(side).lastDay; }
  // Every party's debts after all of the side's moves, indexed by party id.
  const std::vector<PartyDebts>& debtsNow(PartySide side) const;
  std::string_view partyName(uint32_t id) const { return partyNames_[id]; }
  size_t partyCount() const { return partyNames_.size(); }
  // The id of a party seen on a line, or nothing.
  std::optional<uint32_t> partyId(std::string_view name) const;

 private:
  struct Side {
    MovesByDay moves;
    uint32_t lastDay = 0;
    uint32_t end = 0;           // one past the position of the side's latest move
    uint32_t backdatedEnd = 0;  // one past the latest move dated before an earlier one
    // debtsNow as of `keptEnd`; a move dated back since needs a new walk.
    mutable std::vector<PartyDebts> kept;
    mutable uint32_t keptEnd = 0;
    mutable uint32_t keptDay = 0;
  };
  uint32_t internParty(std::string_view name);
  const Side& sideOf(PartySide side) const { return side == PartySide::Customer ? customers_ : suppliers_; }

  Days days_;
  EventsByDay every_;
  Side customers_, suppliers_;
  std::vector<std::string> partyNames_;
  std::map<std::string, uint32_t, std::less<>> partyIds_;
};

}  // namespace qv
