// The forbidden-item filter: the shop must not register alcohol, pork or
// gambling goods. Product names, open-item names and imported rows all pass
// through this one test.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// True if the name names a forbidden good: a listed word or phrase appears
// as a whole word of the normalised name and no exception phrase appears.
bool isForbiddenItem(std::string_view name);

// The normalised form the filter compares: Arabic letter variants folded,
// marks and tatweel dropped, lower-cased, every run of characters other than
// letters, digits and "%" made one blank, trimmed, then one blank on each side.
std::string normaliseItemName(std::string_view name);

}  // namespace qv
