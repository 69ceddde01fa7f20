// "peek": reads a foreign SQLite file (a previous program's database) from
// its bytes, without touching the store's own database or lock.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/main/store_database.h"

namespace qv::host {

inline constexpr int64_t kPeekTimeLimitMs = 20000;
inline constexpr int kPeekRowLimit = 50000;

// `base64`: the file's bytes as the page sends them over the bridge. The
// result: [{"name":TABLE,"rows":[[columns...],[cells as text...],...]},...].
StoreResult peek_database(std::string_view base64, int64_t time_limit_ms);

}  // namespace qv::host
