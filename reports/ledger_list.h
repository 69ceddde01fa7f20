// The ledger page's list: a slice of the log, newest first, each operation
// with what the page shows of it, read in one go so a page of the list costs
// its own rows and never the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/ledger.h"

namespace qv {

struct LedgerRow {
  int64_t seq = 0;
  std::string opId, type, hash;
  std::optional<std::string> by;
  int64_t amount = 0;  // the sum of the event's debits: what it moved
  std::vector<std::string> notes;
  bool reversed = false;
};

// Up to `count` events from seq `top` down; none beyond the log's ends.
std::vector<LedgerRow> ledgerRows(const LedgerEngine& engine, int64_t top, int64_t count);

}  // namespace qv
