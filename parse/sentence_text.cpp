/*
 * Splits typed text into Words, each a view of the text beside its folded copy, and reads numbers
 * and the "|" word tables. Table rows are refolded on every lookup, so the tables keep spellings
 * as typed. inRow wants an exact entry, holdsAny wants any entry inside the text, and phraseAt
 * wants a one- or two-word entry at a position.
 */
#include "parse/sentence_text.h"

#include "engine/base/fold_text.h"
#include "engine/base/text.h"
#include "engine/base/unicode.h"
#include "parse/sentence_words.h"

namespace qv::sentences {

namespace {

bool isBlankAt(std::string_view text, size_t at, size_t& length) {
  DecodedCp d = decodeUtf8(text, at);
  // length is the byte length of the decoded code point, so callers step by whole characters.
  length = d.length;
  return isJsBlank(d.cp) || d.cp == U'\n';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number's text without leading or trailing zeros: a JSON number that
// reads as the page would print it.
std::string numberText(std::string_view digits) {
  // Leading zeros are removed except the one before a point or the last digit, and trailing zeros
  // only after a point: "00.50" gives "0.5", "3.0" gives "3", and "100" stays.
  size_t start = 0;
  while (start + 1 < digits.size() && digits[start] == '0' && isDigit(digits[start + 1])) ++start;
  std::string_view number = digits.substr(start);
  if (number.find('.') != std::string_view::npos) {
    while (number.ends_with('0')) number.remove_suffix(1);
    if (number.ends_with('.')) number.remove_suffix(1);
  }
  return std::string(number);
}

// Commas, Arabic commas and Arabic thousands signs between a digit and
// exactly three digits, as in 1,250 or 1٬250.
std::string withoutThousands(std::string_view text) {
  static const std::string_view kMarks[] = {",", "،", "٬"};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool dropped = false;
    if (!out.empty() && isDigit(out.back()))
      for (std::string_view mark : kMarks) {
        if (text.substr(i, mark.size()) != mark) continue;
        std::string_view after = text.substr(i + mark.size(), 4);
        bool three = after.size() >= 3 && isDigit(after[0]) && isDigit(after[1]) && isDigit(after[2]);
        // The mark is dropped only after a digit already written and before exactly three digits:
        // "1,250" becomes "1250", while "1,25" and "1,2500" stay. The first mark found at i ends
        // the search.
        if (three && (after.size() == 3 || !isDigit(after[3]))) {
          i += mark.size();
          dropped = true;
        }
        break;
      }
    if (!dropped) out.push_back(text[i++]);
  }
  return out;
}

}  // namespace

std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  size_t at = 0;
  while (at < text.size()) {
    size_t length = 0;
    if (isBlankAt(text, at, length)) {
      at += length;
      continue;
    }
    size_t end = at;
    while (end < text.size() && !isBlankAt(text, end, length)) end += length;
    std::string_view word = text.substr(at, end - at);
    // The views point into text, so text must outlive the words.
    words.push_back({word, foldText(word)});
    at = end;
  }
  return words;
}

std::string_view spanOf(const std::vector<Word>& words, size_t from, size_t to) {
  if (from >= to) return {};
  const char* begin = words[from].text.data();
  // This is valid only when all the words view one contiguous text, as wordsOf gives.
  const char* end = words[to - 1].text.data() + words[to - 1].text.size();
  return {begin, size_t(end - begin)};
}

std::string westernDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    DecodedCp d = decodeUtf8(text, at);
    if (d.cp >= U'\u0660' && d.cp <= U'\u0669')
      out.push_back(char('0' + (d.cp - U'\u0660')));
    else if (d.cp >= U'\u06F0' && d.cp <= U'\u06F9')
      out.push_back(char('0' + (d.cp - U'\u06F0')));
    else if (d.cp == U'\u066B')
      out.push_back('.');
    else
      out.append(text.substr(at, d.length));
    // A two-byte Eastern digit becomes one byte, so offsets in the output differ from those in the
    // input.
    at += d.length;
  }
  return out;
}

std::vector<std::string> foldedRow(std::string_view row) {
  std::vector<std::string> entries;
  while (!row.empty()) {
    size_t bar = row.find('|');
    std::string_view entry = row.substr(0, bar);
    // Empty entries, such as those from "||" or a trailing "|", are skipped; the line-break entry
    // is kept unfolded.
    if (!entry.empty()) entries.push_back(entry == "\n" ? std::string(entry) : foldText(entry));
    row = bar == std::string_view::npos ? std::string_view{} : row.substr(bar + 1);
  }
  return entries;
}

bool inRow(std::string_view folded, std::string_view row) {
  for (const std::string& entry : foldedRow(row))
    if (entry == folded) return true;
  return false;
}

bool holdsAny(std::string_view folded, std::string_view row) {
  for (const std::string& entry : foldedRow(row))
    if (folded.find(entry) != std::string_view::npos) return true;
  return false;
}

size_t phraseAt(const std::vector<Word>& words, size_t at, std::string_view row) {
  size_t best = 0;
  for (const std::string& entry : foldedRow(row)) {
    size_t blank = entry.find(' ');
    if (blank == std::string::npos) {
      if (at < words.size() && words[at].folded == entry) best = std::max<size_t>(best, 1);
    } else if (at + 1 < words.size() && words[at].folded == std::string_view(entry).substr(0, blank) &&
               words[at + 1].folded == std::string_view(entry).substr(blank + 1)) {
      // A two-word match overrides any one-word match.
      best = 2;
    }
  }
  return best;
}

bool isNumberText(std::string_view text) {
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view part = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  auto digits = [](std::string_view s) {
    for (char c : s)
      if (!isDigit(c)) return false;
    return !s.empty();
  };
  // ".5", "5." and "1.2.3" fail, because each side of the point must be digits only.
  return digits(whole) && (point == std::string_view::npos || digits(part));
}

std::optional<std::string> numberWordValue(std::string_view folded, bool inSale) {
  for (const NumberWord& row : kNumberWords)
    if ((inSale || !row.saleOnly) && inRow(folded, row.words)) return std::string(row.value);
  return std::nullopt;
}

std::optional<std::string> firstNumber(std::string_view text) {
  std::string plain = withoutThousands(westernDigits(text));
  size_t start = 0;
  while (start < plain.size() && !isDigit(plain[start])) ++start;
  if (start == plain.size()) return std::nullopt;
  size_t end = start;
  while (end < plain.size() && isDigit(plain[end])) ++end;
  // A point counts only when a digit follows it. "pay 1,250.50" becomes "pay 1250.50", then
  // "1250.50", and through numberText "1250.5". Text with no digit gives nullopt.
  if (end + 1 < plain.size() && plain[end] == '.' && isDigit(plain[end + 1])) {
    ++end;
    while (end < plain.size() && isDigit(plain[end])) ++end;
  }
  return numberText(std::string_view(plain).substr(start, end - start));
}

}  // namespace qv::sentences
