// The forbidden-item filter. A name is normalised so that spelling variants
// of Arabic (hamza forms of alef, taa marbuta, alef maqsura, vowel marks,
// tatweel) and case do not hide a word; then exception phrases ("halal",
// "0%", "chicken" ...) are looked for anywhere, and the forbidden words only
// as whole words, so "Hamburger" passes while "Ham sandwich" does not.
//
// The word lists are normalised once, by the same function as the names, so
// a list entry and a name written the same way always compare equal.
#include "engine/base/forbidden.h"

#include <array>
#include <vector>

#include "engine/base/fold_text.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 14> kExceptionPhrases = {
    "بدون كحول", "خالي من الكحول", "non alcoholic", "alcohol free", "0%",
    "بقري", "رومي", "دجاج", "فراخ", "beef", "turkey", "chicken", "halal", "حلال",
};

// Alcohol, pork and gambling words, then the pork words that only an
// exception such as "turkey" or "beef" can clear.
constexpr std::array<std::string_view, 46> kForbiddenWords = {
    "خمر", "خمره", "خمور", "نبيذ", "بيره", "بيرا", "ويسكي", "فودكا", "شمبانيا",
    "شامبانيا", "كونياك", "براندي", "عرقي", "تكيلا", "مشروب كحولي", "مشروبات كحوليه",
    "beer", "beers", "wine", "wines", "whisky", "whiskey", "vodka", "champagne",
    "cognac", "brandy", "tequila", "rum", "liquor", "liqueur", "lager",
    "خنزير", "لحم خنزير", "شحم خنزير", "pork", "pig", "lard", "swine",
    "يانصيب", "قمار", "lottery", "gambling", "casino",
    "بيكون", "bacon", "ham",
};

bool isKept(char32_t cp) { return cp == U'%' || isLetter(cp) || isDecimalDigit(cp); }

// Runs of other characters become one blank; leading and trailing runs vanish.
std::string collapseToWords(const std::u32string& cps) {
  std::string out;
  bool pendingBlank = false;
  for (char32_t cp : cps) {
    if (!isKept(cp)) {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out.push_back(' ');
    pendingBlank = false;
    appendUtf8(out, cp);
  }
  return out;
}

std::string trimmedNormal(std::string_view text) { return collapseToWords(foldedCodePoints(text)); }

std::string padded(std::string_view words) {
  std::string out;
  out.reserve(words.size() + 2);
  out.push_back(' ');
  out.append(words);
  out.push_back(' ');
  return out;
}

const std::vector<std::string>& exceptionPhrases() {
  static const std::vector<std::string> phrases = [] {
    std::vector<std::string> out;
    for (auto p : kExceptionPhrases) out.push_back(trimmedNormal(p));
    return out;
  }();
  return phrases;
}

// Each word padded with blanks, so a plain search finds it only as a whole word.
const std::vector<std::string>& paddedForbiddenWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (auto w : kForbiddenWords) out.push_back(padded(trimmedNormal(w)));
    return out;
  }();
  return words;
}

bool containsAny(const std::string& text, const std::vector<std::string>& needles) {
  for (const auto& n : needles)
    if (text.find(n) != std::string::npos) return true;
  return false;
}

}  // namespace

std::string normaliseItemName(std::string_view name) { return padded(trimmedNormal(name)); }

bool isForbiddenItem(std::string_view name) {
  const std::string n = normaliseItemName(name);
  if (containsAny(n, exceptionPhrases())) return false;
  return containsAny(n, paddedForbiddenWords());
}

}  // namespace qv
