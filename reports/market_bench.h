// What the shop tells the relay for the anonymous market comparison: the
// month's margin and the band its average sale falls in. Nothing that names
// the shop or its customers, and no amount more exact than the band.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/log/ledger.h"

namespace qv {

struct MarketFigures {
  int64_t marginBp = 0;
  int64_t averageSale = 0;  // whole currency units, rounded down; 0 without sales
  int basketBand = 0;
};

// Under 50 → 0, under 150 → 1, under 400 → 2, under 1000 → 3, else 4.
int basketBand(int64_t averageSale);

// The month ("YYYY-MM", "BAD_DATE" otherwise) in the shop's currency: the
// average sale is each sale's sales credit, summed over the month's sales
// and shared among them.
MarketFigures marketFigures(const LedgerEngine& engine, std::string_view month, std::string_view currency);

}  // namespace qv
