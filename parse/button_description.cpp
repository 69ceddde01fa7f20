/*
 * Splits an owner's sentence describing a button into a name and a list of steps. namedButton
 * finds the first button word and reads the name after it, either inside quote marks or as the
 * plain words up to the first button verb. The text from that verb onwards is the steps part.
 * pieces cuts it at break marks and break phrases, and each piece becomes a Step through
 * sentenceToStep or is kept as typed in notUnderstood.
 */
#include "parse/button_description.h"

#include "engine/base/text.h"
#include "parse/sentence_text.h"
#include "parse/sentence_words.h"

namespace qv::sentences {

namespace {

struct Quote {
  std::string_view open, close;
};
// Quote pairs are tried in this order. A pair whose closing mark never appears lets the next pair
// be tried.
constexpr Quote kQuotes[] = {{"«", "»"}, {"\"", "\""}, {"'", "'"}, {"“", "”"}};
// Quote marks, both commas and a line break: a name holding any of them is refused.
constexpr std::string_view kNotInName[] = {"«", "»", "\"", "'", "“", "”", "،", ",", "\n"};

bool fitsName(std::string_view name) {
  if (trimBlanks(name).empty()) return false;
  for (std::string_view bad : kNotInName)
    if (name.find(bad) != std::string_view::npos) return false;
  return true;
}

struct Named {
  std::string_view name;
  size_t verb;  // index of the verb word the steps start at
};

// A quoted name from the word at `at`: it ends where a word ends, and a
// verb follows.
std::optional<Named> quotedName(const std::vector<Word>& words, size_t at) {
  for (const Quote& q : kQuotes) {
    if (!words[at].text.starts_with(q.open)) continue;
    const char* start = words[at].text.data() + q.open.size();
    for (size_t i = at; i < words.size(); ++i) {
      std::string_view word = words[i].text;
      // On the opening word itself, the word must be long enough to hold both marks, so a lone "
      // is not read as opening and closing at once.
      if (!word.ends_with(q.close) || (i == at && word.size() < q.open.size() + q.close.size())) continue;
      const char* end = word.data() + word.size() - q.close.size();
      std::string_view name(start, size_t(end - start));
      // Only the first word ending in the closing mark is tried. If no button verb follows it, or
      // the name fails fitsName, the search ends here with nothing.
      if (i + 1 < words.size() && inRow(words[i + 1].folded, kButtonVerbs) && fitsName(name)) return Named{name, i + 1};
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<Named> namedButton(const std::vector<Word>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    // Only the first button word counts, because every path below returns.
    if (!inRow(words[i].folded, kButtonWords)) continue;
    size_t at = i + 1;
    // An optional name mark after the button word is skipped.
    if (at < words.size() && inRow(words[at].folded, kNameMarks)) ++at;
    if (at >= words.size()) return std::nullopt;
    if (auto quoted = quotedName(words, at)) return quoted;
    size_t verb = at;
    while (verb < words.size() && !inRow(words[verb].folded, kButtonVerbs)) ++verb;
    // verb == at means no name words stand before the verb; verb == size means no verb was found
    // at all.
    if (verb == at || verb == words.size()) return std::nullopt;
    std::string_view name = spanOf(words, at, verb);
    if (!fitsName(name)) return std::nullopt;
    return Named{name, verb};
  }
  return std::nullopt;
}

// Pieces between ";", "؛", line breaks and the words that say "then".
std::vector<std::string_view> pieces(std::string_view text) {
  std::vector<std::string_view> chunks{text};
  for (const std::string& mark : foldedRow(kStepBreakMarks)) {
    std::vector<std::string_view> cut;
    for (std::string_view chunk : chunks) {
      // Each mark splits every chunk cut so far, so after all marks no chunk holds any of them.
      for (size_t at; (at = chunk.find(mark)) != std::string_view::npos; chunk.remove_prefix(at + mark.size()))
        cut.push_back(chunk.substr(0, at));
      cut.push_back(chunk);
    }
    chunks = std::move(cut);
  }
  std::vector<std::string_view> out;
  for (std::string_view chunk : chunks) {
    std::vector<Word> words = wordsOf(chunk);
    size_t start = 0;
    for (size_t i = 0; i <= words.size();) {
      // The extra pass at i == words.size() uses n = 1 to flush the words after the last break
      // phrase. A break phrase at the start, or two in a row, adds no empty piece because i >
      // start fails.
      size_t n = i < words.size() ? phraseAt(words, i, kStepBreaks) : 1;
      if (!n) {
        ++i;
        continue;
      }
      if (i > start) out.push_back(spanOf(words, start, i));
      i += n;
      start = i;
    }
  }
  return out;
}

}  // namespace

ButtonDraft describeToButton(std::string_view text, const ProductIndex& products) {
  ButtonDraft draft;
  std::vector<Word> words = wordsOf(text);
  std::string_view steps = text;
  if (auto named = namedButton(words)) {
    draft.name = std::string(keptText(named->name, kButtonNameMax));
    // The steps part begins at the verb word's own position inside text, so the verb stays in the
    // first piece.
    const char* from = words[named->verb].text.data();
    steps = text.substr(size_t(from - text.data()));
  } else {
    // Without a recognised name, the first three words (fewer when the text is shorter) become the
    // name, and the whole text is read for steps.
    draft.name = std::string(keptText(spanOf(words, 0, std::min<size_t>(3, words.size())), kButtonNameMax));
  }
  for (std::string_view piece : pieces(steps)) {
    if (auto step = sentenceToStep(piece, products))
      draft.steps.push_back(std::move(*step));
    else
      draft.notUnderstood.emplace_back(piece);
  }
  return draft;
}

}  // namespace qv::sentences
