// The sales the delivery screen can still attach a delivery to: the newest
// first, read back from the log so the screen never walks it event by event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/ledger.h"

namespace qv {

struct SaleWithoutDelivery {
  int64_t seq = 0;
  std::string opId, date;
  int64_t amount = 0;  // the sale's credits to SALES
};

// Up to `count` sales with no delivery, from the newest down.
std::vector<SaleWithoutDelivery> salesWithoutDelivery(const LedgerEngine& engine, int64_t count);

}  // namespace qv
