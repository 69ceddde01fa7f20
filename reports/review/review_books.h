// The books reviewer: twenty rules run over the sealed log and the state,
// each finding with its reason in both languages and, where one repairs it,
// a ready command. A fix is posted as a new sealed event; nothing is edited.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ledger.h"

namespace qv {

struct FindingFix {
  std::string ar, en;  // button texts
  std::string cmd;     // the command, canonical JSON text
};

struct Finding {
  std::string rule, level;  // level "red", "gold" or "info"
  std::string ar, en;
  std::optional<std::string> opId;  // the event it is about
  std::optional<FindingFix> fix;
};

struct ReviewOptions {
  std::string today;
  std::string cash = "CASH:main";
  std::string loc = "shop";
  int64_t maxDiscPct = 20;
  int64_t cashCeiling = 5000000;
  std::string currency = "EGP";  // only for the amounts the texts show
};

// Findings red first, then gold, then info, rule order kept within a level.
// The chain rule reads the engine's cached self-check, never a new replay.
std::vector<Finding> reviewBooks(const LedgerEngine& engine, const ReviewOptions& options);

}  // namespace qv
