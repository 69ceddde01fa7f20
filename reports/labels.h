// Words the statements show beside the figures, in Arabic or English (the
// language "ar" gives Arabic, anything else English): event type labels, and
// account labels in accounting terms or in plain words for a shop owner.
#pragma once

#include <string>
#include <string_view>

#include "engine/books/accounts.h"

namespace qv {

inline bool isArabic(std::string_view language) { return language == "ar"; }

// The label of an event type; a type without one shows as stored.
std::string_view typeLabel(std::string_view type, std::string_view language);

// An account's accounting name, or with `pro` false its plain-words label
// where it has one (every drawer takes the drawers' label).
std::string accountLabel(const AccountInfo& account, bool pro, std::string_view language);

}  // namespace qv
