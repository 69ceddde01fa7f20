// The order in which a plan's commands are posted: catalogue first, then
// customers and suppliers, then opening balances, then the movements by date.
// An item that a movement names but the catalogue lacks gets its own
// productUpsert just before it.
#pragma once

#include "engine/base/json.h"
#include "engine/log/ledger.h"

namespace qv {

struct ImportPosting {
  Json commands{rapidjson::kArrayType};  // what is still to post, in order
  size_t skipped = 0;                    // plan commands already in the log
};

// `names`: the plan's code -> item name.
ImportPosting importPostList(const LedgerEngine& engine, const Json& commands, const Json& names, JsonAlloc& alloc);

}  // namespace qv
