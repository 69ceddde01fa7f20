// Reading typed sentences word by word: each word keeps the text as typed
// (for names shown back) beside its folded form (for every comparison).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sentences {

struct Word {
  std::string_view text;  // a view into the sentence being read
  std::string folded;
};

// The sentence's words, split at blanks and line breaks.
std::vector<Word> wordsOf(std::string_view text);

// The text from the first word's start to the last word's end, as typed.
std::string_view spanOf(const std::vector<Word>& words, size_t from, size_t to);

// Arabic-Indic and Persian digits as Western ones, the Arabic decimal sign
// as a point.
std::string westernDigits(std::string_view text);

// The folded entries of a "|"-separated row of the word table.
std::vector<std::string> foldedRow(std::string_view row);

bool inRow(std::string_view folded, std::string_view row);
// Whether the folded text holds any entry of the row anywhere.
bool holdsAny(std::string_view folded, std::string_view row);

// How many words starting at `at` form an entry of the row (an entry may be
// two words); 0 when none does. The longest entry wins.
size_t phraseAt(const std::vector<Word>& words, size_t at, std::string_view row);

// Digits with at most one decimal point between digits.
bool isNumberText(std::string_view text);
// The value of a folded number word, as decimal text.
std::optional<std::string> numberWordValue(std::string_view folded, bool inSale);

// The first number of a step sentence (thousands separators dropped), as
// decimal text without leading zeros.
std::optional<std::string> firstNumber(std::string_view text);

}  // namespace qv::sentences
