// Text helpers shared by the engine: trimming with the blanks the page's
// JavaScript trims, so a name trimmed here matches one trimmed there.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv {

bool isJsBlank(char32_t cp);
std::string_view trimBlanks(std::string_view text);

// The longest start of `text` that is at most `maxUnits` long as the page
// counts length: in UTF-16 code units, so a character above U+FFFF counts 2.
// A character is never split; one that would cross the limit is left out.
std::string_view cutToUtf16Units(std::string_view text, size_t maxUnits);

// A typed text as an event keeps it (a note, a reason): trimmed, cut to
// `maxUnits` without splitting a character, then trimmed again, since a cut
// may end on a blank. Keeping a kept text changes nothing, which the event's
// own check relies on when it is replayed.
std::string_view keptText(std::string_view text, size_t maxUnits);

}  // namespace qv
