// The owner's one-tap buttons are tried before they are saved: each step that
// would post is posted to a throwaway copy of the books, in order, so a step
// sees what the steps before it did, and the real books stay untouched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/log/ledger.h"

namespace qv {

struct TrialStep {
  size_t index;
  std::string code;  // empty when the step is ok
};

struct TrialOutcome {
  std::vector<TrialStep> steps;
  // Every step ok, and at least one step.
  bool ok() const;
};

struct TrialContext {
  std::string_view currency;  // how typed amounts are read
  std::string_view actor;     // who would post ("" for no one)
  std::string_view day;
  int64_t nowMs;  // the caller's clock: the engine reads none
};

TrialOutcome trialRun(const LedgerEngine& books, const Json& steps, const TrialContext& context);

}  // namespace qv
