// Text helpers shared by the engine: trimming with the blanks the page's
// JavaScript trims, so a name trimmed here matches one trimmed there.
#pragma once

#include <string_view>

namespace qv {

bool isJsBlank(char32_t cp);
std::string_view trimBlanks(std::string_view text);

}  // namespace qv
