// What each party still owes, charge by charge, oldest first: a payment
// takes from the oldest charge, and what is paid ahead waits as an advance
// for the next charge. Aging reports read it as of a day; the log index
// keeps one as of the log's end and carries it forward by the moves added
// since, so the day's figures do not walk the shop's whole history.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/base/primitives.h"

namespace qv {

struct OpenCharge {
  uint32_t day;  // YYYYMMDD
  int128 left;
};

struct PartyDebts {
  std::deque<OpenCharge> charges;
  int128 advance = 0;
  bool seen = false;

  // `amount` as the party's debt sees it: a charge above zero, a payment below.
  void move(uint32_t day, int128 amount);
};

// One line on "AR" or "AP" that names a party: debit minus credit.
struct PartyMove {
  uint32_t position;
  uint32_t party;  // id in LogIndex::partyName
  int64_t amount;
};

using MovesByDay = std::map<uint32_t, std::vector<PartyMove>>;  // YYYYMMDD -> moves

// Applies, in day order, the moves of `moves` from `from` on whose position
// is at least `fromPosition`, up to and including day `lastDay`. `sign`
// turns a side's debit minus credit into what the party owes.
void applyMoves(std::vector<PartyDebts>& parties, size_t partyCount, const MovesByDay& moves, uint32_t from,
                uint32_t fromPosition, uint32_t lastDay, int sign);

}  // namespace qv
