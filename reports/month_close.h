// The month-close checklist and the certificate of the books: what the
// owner looks at before locking a month and what anyone can verify after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ledger.h"

namespace qv {

struct CheckItem {
  std::string ar, en;
  bool ok = false;
};

struct MonthChecklist {
  std::vector<CheckItem> items;
  bool ready = false;      // every item ok
  int64_t operations = 0;  // events dated in the month
};

// `month` is YYYY-MM ("BAD_DATE" otherwise); `cash` the drawer whose shift
// must be closed.
MonthChecklist monthCloseChecks(const LedgerEngine& engine, std::string_view month, std::string_view cash);

struct BooksCertificate {
  std::string from, to;
  int64_t operations = 0, firstSeq = 0, lastSeq = 0;
  std::string seal;  // hash of the last event dated on or before `to`
  bool chainOk = false, balanced = false;
  int64_t assets = 0, equity = 0;
};

BooksCertificate booksCertificate(const LedgerEngine& engine, std::string_view from, std::string_view to);

}  // namespace qv
