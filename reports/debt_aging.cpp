// Debt aging over the party movements of the log index: each party's open
// charges by age, and the advance it has paid ahead.
#include "reports/debt_aging.h"

#include <algorithm>

#include "engine/base/calendar.h"
#include "engine/base/canonical.h"
#include "engine/state/books_index.h"
#include "reports/book_events.h"

namespace qv {

namespace {

AgingRow agingRow(std::string_view id, const PartyDebts& debts, int64_t asOfCount) {
  int128 buckets[4] = {0, 0, 0, 0};
  for (const OpenCharge& charge : debts.charges) {
    int64_t age = asOfCount - dayCount(charge.day);
    buckets[age <= 30 ? 0 : age <= 60 ? 1 : age <= 90 ? 2 : 3] += charge.left;
  }
  AgingRow row;
  row.id = std::string(id);
  row.d0_30 = safeSum(buckets[0], "d0_30");
  row.d31_60 = safeSum(buckets[1], "d31_60");
  row.d61_90 = safeSum(buckets[2], "d61_90");
  row.d90plus = safeSum(buckets[3], "d90plus");
  row.advance = safeSum(-debts.advance, "advance");
  row.total = safeSum(buckets[0] + buckets[1] + buckets[2] + buckets[3] - debts.advance, "total");
  return row;
}

}  // namespace

std::vector<AgingRow> debtAging(const LedgerEngine& engine, PartySide side, std::string_view asOf) {
  if (!isDay(asOf)) throw EngineError("BAD_DATE", std::string(asOf));
  uint32_t last = dayNumber(asOf);
  const LogIndex& index = engine.logIndex();
  // As of the side's last day or later, the index's running debts answer;
  // an earlier day walks the moves up to it.
  std::vector<PartyDebts> walked;
  if (last < index.lastMoveDay(side))
    applyMoves(walked, index.partyCount(), index.partyMoves(side), 0, 0, last, debtSign(side));
  const std::vector<PartyDebts>& parties = last < index.lastMoveDay(side) ? walked : index.debtsNow(side);

  int64_t asOfCount = dayCount(asOf);
  std::vector<AgingRow> rows;
  for (uint32_t id = 0; id < parties.size(); ++id) {
    if (!parties[id].seen) continue;
    AgingRow row = agingRow(index.partyName(id), parties[id], asOfCount);
    if (row.total != 0 || row.advance != 0) rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const AgingRow& a, const AgingRow& b) {
    return a.total != b.total ? a.total > b.total : compareUtf16(a.id, b.id) < 0;
  });
  return rows;
}

}  // namespace qv
