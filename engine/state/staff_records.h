// Staff members and fixed assets as the state keeps them.
//
// Invariants: no two active members share a code hash; an asset's booked
// depreciation never passes cost - salvage, and its months hold no month
// twice. The building steps and the facts' checks both keep them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct StaffMember {
  std::string id, name, role, codeHash;
  bool active = true;
};

struct Asset {
  std::string id, name;
  int64_t cost = 0, lifeMonths = 0, salvage = 0, booked = 0;
  std::vector<std::string> months;  // booked, in order
  bool disposed = false;
};

}  // namespace qv
