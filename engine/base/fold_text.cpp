/*
 * Folds typed text into one comparable form: each code point first has its Arabic letter variant
 * mapped, then short-vowel marks and tatweel are dropped, and the rest goes through appendLower;
 * foldText re-encodes as UTF-8 and trims.
 */
#include "engine/base/fold_text.h"

#include "engine/base/text.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

char32_t foldArabicLetter(char32_t cp) {
  switch (cp) {
    case U'أ': case U'إ': case U'آ': return U'ا';
    case U'ة': return U'ه';
    case U'ى': return U'ي';
    default: return cp;
  }
}

bool isDroppedMark(char32_t cp) {
  constexpr char32_t kTatweel = 0x0640;
  // 0x064B to 0x0652 is the Arabic mark range from fathatan through sukun.
  return (cp >= 0x064B && cp <= 0x0652) || cp == kTatweel;
}

}  // namespace

std::u32string foldedCodePoints(std::string_view text) {
  std::u32string out;
  for (char32_t cp : toCodePoints(text)) {
    cp = foldArabicLetter(cp);
    if (!isDroppedMark(cp)) appendLower(out, cp);
  }
  return out;
}

std::string foldText(std::string_view text) { return std::string(trimBlanks(toUtf8(foldedCodePoints(text)))); }

}  // namespace qv
