/*
 * Settles party debts first in, first out; applyMoves passes each line's signed amount to move().
 */
#include "engine/log/party_debts.h"

#include <algorithm>

namespace qv {

void PartyDebts::move(uint32_t day, int128 amount) {
  seen = true;
  // A charge first uses up the advance: an advance of 30 and a charge of 100 leave advance 0 and a
  // new open charge of 70.
  if (amount > 0) {
    int128 used = std::min(advance, amount);
    advance -= used;
    if (amount > used) charges.push_back({day, amount - used});
    return;
  }
  // A payment clears the oldest charges first; 100 paid against one charge of 70 pops it and
  // leaves an advance of 30.
  amount = -amount;
  while (amount > 0 && !charges.empty()) {
    int128 paid = std::min(amount, charges.front().left);
    charges.front().left -= paid;
    amount -= paid;
    if (charges.front().left == 0) charges.pop_front();
  }
  advance += amount;
}

void applyMoves(std::vector<PartyDebts>& parties, size_t partyCount, const MovesByDay& moves, uint32_t from,
                uint32_t fromPosition, uint32_t lastDay, int sign) {
  parties.resize(partyCount);
  for (auto day = moves.lower_bound(from); day != moves.end() && day->first <= lastDay; ++day) {
    // A day's moves are in position order: the new ones are at its end.
    auto first = std::partition_point(day->second.begin(), day->second.end(),
                                      [&](const PartyMove& m) { return m.position < fromPosition; });
    for (auto m = first; m != day->second.end(); ++m) parties[m->party].move(day->first, int128(sign) * m->amount);
  }
}

}  // namespace qv
