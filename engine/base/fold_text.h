// The form in which typed Arabic and English are compared: product search,
// the guide's search, typed sentences and the forbidden-item filter all fold
// the same way, so a word matches however its alef or taa was typed.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Alef forms to bare alef, taa marbuta to haa, alef maqsura to yaa; short
// vowels, shadda, sukun and tatweel dropped; lower case.
std::u32string foldedCodePoints(std::string_view text);

// foldedCodePoints as UTF-8, blanks trimmed at both ends.
std::string foldText(std::string_view text);

}  // namespace qv
