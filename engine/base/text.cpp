/*
 * Trims and cuts UTF-8 text one decoded code point at a time, so blanks and lengths are counted as
 * the page counts them and a cut never splits a character.
 */
#include "engine/base/text.h"

#include "engine/base/unicode.h"

namespace qv {

bool isJsBlank(char32_t cp) {
  switch (cp) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

std::string_view trimBlanks(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    DecodedCp d = decodeUtf8(text, begin);
    if (!isJsBlank(d.cp)) break;
    begin += d.length;
  }
  size_t end = begin;
  for (size_t i = begin; i < text.size();) {
    DecodedCp d = decodeUtf8(text, i);
    i += d.length;
    // end moves past each non-blank, so it stops after the last one: for " a b " the result is "a
    // b".
    if (!isJsBlank(d.cp)) end = i;
  }
  return text.substr(begin, end - begin);
}

std::string_view cutToUtf16Units(std::string_view text, size_t maxUnits) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    DecodedCp d = decodeUtf8(text, i);
    units += d.cp > 0xFFFF ? 2 : 1;
    // The character that would pass the limit is dropped whole: "a" then U+1F600 with maxUnits 2
    // counts 1, then 3, and gives "a".
    if (units > maxUnits) return text.substr(0, i);
    i += d.length;
  }
  return text;
}

std::string_view keptText(std::string_view text, size_t maxUnits) {
  return trimBlanks(cutToUtf16Units(trimBlanks(text), maxUnits));
}

}  // namespace qv
