// The forbidden-item filter: which names a shop may not register, and the
// spelling variants, exceptions and word boundaries that decide it.
#include <gtest/gtest.h>

#include "engine/base/forbidden.h"

namespace qv {
namespace {

// One row of a parameterised table: the name as typed, whether isForbiddenItem must answer true,
// and a reason printed beside any failure so that a broken row names itself.
struct NameCase {
  const char* name;
  bool forbidden;
  const char* why;
};

// A value-parameterised fixture. Every INSTANTIATE_TEST_SUITE_P below feeds its table into the
// single test decides_the_name, so a new case is a new row, not a new test.
class ForbiddenItem : public testing::TestWithParam<NameCase> {};

TEST_P(ForbiddenItem, decides_the_name) {
  const NameCase& c = GetParam();
  EXPECT_EQ(isForbiddenItem(c.name), c.forbidden) << c.name << " — " << c.why;
}

// A listed word counts only when neither side touches a letter or a digit. "Hamburger" and
// "lottery2024" show that letters and digits glue onto a word, while "&", "-", a tab and "_"
// separate it. Empty or blank names never match.
const NameCase kWholeWords[] = {
    {"Ham sandwich", true, "listed word at the start"},
    {"Hamburger", false, "a listed word inside a longer word is not a match"},
    {"Graham crackers", false, "a listed word at the end of a longer word"},
    {"rum", true, "the name is exactly one listed word"},
    {"Rum & raisin", true, "symbols around a word separate it"},
    {"wine-gum", true, "the hyphen becomes a blank"},
    {"Red WINE 75cl", true, "case is folded"},
    {"Whiskey\tglass", true, "a tab separates words"},
    {"pigeon peas", false, "pig only as a whole word"},
    {"Casino royale DVD", true, "gambling word"},
    {"lottery2024", false, "digits glue to the word, so it is not whole"},
    {"beer_mug", true, "underscore is neither letter nor digit"},
    {"", false, "an empty name names nothing"},
    {"   ", false, "blanks only"},
};
INSTANTIATE_TEST_SUITE_P(whole_word_match, ForbiddenItem, testing::ValuesIn(kWholeWords));

// Arabic names are compared after folding: taa marbuta becomes haa, alef maqsura becomes yaa, and
// vowel marks and tatweel are removed. The last two rows show the exception list being applied as
// well, so "بيكون بقري" is cleared even though "بيكون" alone is listed.
const NameCase kArabic[] = {
    {"بيرة", true, "taa marbuta folds to haa, giving the listed بيره"},
    {"خمرة", true, "خمرة folds to the listed خمره"},
    {"بِيرَة", true, "vowel marks are dropped"},
    {"بيـــرة", true, "tatweel is dropped"},
    {"ويسكى", true, "alef maqsura folds to yaa"},
    {"لحم خنزير", true, "listed phrase"},
    {"شحم  ـ  خنزير", true, "a run of blanks and tatweel collapses to one blank"},
    {"مشروبات كحولية", true, "phrase with taa marbuta"},
    {"خنزيرة", false, "a longer word that only starts with a listed word"},
    {"بيرات", false, "no whole word"},
    {"قمار!", true, "punctuation after the word"},
    {"عصير تفاح", false, "plain juice"},
    {"بيكون", true, "second-list word"},
    {"بيكون بقري", false, "beef bacon is cleared by an exception"},
};
INSTANTIATE_TEST_SUITE_P(arabic_spelling_variants, ForbiddenItem, testing::ValuesIn(kArabic));

// Exceptions are plain substrings of the normalised name and win over both lists. For example,
// "Vodka 40%" normalises to " vodka 40% ", which contains "0%", so it is cleared. "Vodka 40 %" has
// a blank between the 0 and the %, so nothing clears it and vodka matches.
const NameCase kExceptions[] = {
    {"Turkey Ham", false, "exception turkey"},
    {"Beer 0%", false, "exception 0%"},
    {"Vodka 40%", false, "40% contains 0% as a plain substring"},
    {"Vodka 40 %", true, "the blank keeps 0 and % apart, so no exception"},
    {"لحم خنزير حلال", false, "the exception overrides the list"},
    {"بيرة بدون كحول", false, "alcohol-free phrase"},
    {"بيرة خالية من الكحول", true, "خالية is not the exception's خالي من"},
    {"بيرة خالي من الكحول", false, "the exact exception phrase"},
    {"Non-Alcoholic Beer", false, "the hyphen becomes a blank, matching the phrase"},
    {"Alcohol-free wine", false, "exception phrase with hyphen"},
    {"Chicken bacon", false, "chicken clears a second-list word"},
    {"Beef-ham", false, "beef clears ham"},
    {"Turkeys ham", false, "exceptions match inside longer words"},
    {"بيرة دجاج", false, "Arabic exception inside any name"},
    {"halal pork", false, "exceptions clear the first list too"},
    {"Turkish beer", true, "turk is not turkey"},
};
INSTANTIATE_TEST_SUITE_P(exceptions_override, ForbiddenItem, testing::ValuesIn(kExceptions));

// Boundaries are decided per character: letters of any script join into one word, so
// "BeerبيرةBeer" holds no whole listed word. Bytes that are not valid UTF-8, including an encoded
// lone surrogate, split words the way punctuation does.
const NameCase kMixedScripts[] = {
    {"بيرة Heineken", true, "Arabic word beside Latin text"},
    {"Beer بيرة", true, "both scripts"},
    {"BeerبيرةBeer", false, "scripts touching form one word: letters of any script join"},
    {"ВОДКА vodka", true, "Cyrillic is a letter run of its own; the Latin word matches"},
    {"Ｂｅｅｒ", false, "full-width letters are other letters, not ASCII beer"},
    {"PİG", false, "dotted capital I lower-cases to i and a mark, which splits the word"},
    {"\xff\xfe wine \xc0", true, "invalid bytes act as separators"},
    {"ham\xed\xa0\x80", true, "an unpaired surrogate is not a letter"},
};
INSTANTIATE_TEST_SUITE_P(mixed_scripts_and_bytes, ForbiddenItem, testing::ValuesIn(kMixedScripts));

// normaliseItemName gives the text the matcher works on. It is folded and lower-cased, each run of
// symbols becomes one blank, and the result is trimmed and then padded with one blank at each end.
// The padding gives the first and last words a blank on both sides, and it is why an empty name
// yields two blanks.
TEST(NormaliseItemName, folds_drops_lowers_and_pads) {
  const struct {
    const char* name;
    const char* normal;
  } cases[] = {
      {"  Wine--Gum!! ", " wine gum "},
      {"أإآ ةى", " ااا هي "},
      {"بَيْـرة 40%", " بيره 40% "},
      {"", "  "},
      {"٣ علب", " ٣ علب "},  // Arabic-Indic digits are digits, kept as typed
  };
  for (const auto& c : cases) EXPECT_EQ(normaliseItemName(c.name), c.normal) << c.name;
}

}  // namespace
}  // namespace qv
