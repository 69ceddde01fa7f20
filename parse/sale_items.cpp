/*
 * Reads the item lines of a span of words. splitCommas first separates commas from the words they
 * touch. readItems then gathers words into parts, closing a part at a comma, at a joiner word, or
 * at a word that starts with "و" but is used in no product name; the rest of that word opens the
 * next part. lineOf takes a leading number or number word as the quantity and matches the
 * remaining words against the index. timesOf turns the quantity into a count of adds.
 */
#include "parse/sale_items.h"

#include <algorithm>

#include "parse/sentence_words.h"

namespace qv::sentences {

namespace {

constexpr std::string_view kAnd = "و";

constexpr std::string_view kCommas[] = {",", "،"};

bool isComma(std::string_view text) { return text == kCommas[0] || text == kCommas[1]; }

// A word's text and folded form without its first `bytes` bytes.
Word tailOf(const Word& word, size_t bytes) { return {word.text.substr(bytes), word.folded.substr(bytes)}; }

// Commas stand apart from the words beside them.
std::vector<Word> splitCommas(const std::vector<Word>& words, size_t from, size_t to) {
  std::vector<Word> out;
  for (size_t i = from; i < to; ++i) {
    std::string_view text = words[i].text;
    while (!text.empty()) {
      size_t cut = std::string_view::npos;
      size_t length = 0;
      for (std::string_view comma : kCommas) {
        size_t at = text.find(comma);
        if (at < cut) cut = at, length = comma.size();
      }
      if (cut == std::string_view::npos) {
        // An untouched word keeps its Word, while pieces get an empty folded form that is filled
        // in below. For "3شاي،2" the pieces are "3شاي", "،" and "2".
        out.push_back(text.size() == words[i].text.size() ? words[i] : Word{text, ""});
        break;
      }
      if (cut) out.push_back({text.substr(0, cut), ""});
      out.push_back({text.substr(cut, length), ""});
      text = text.substr(cut + length);
    }
  }
  for (Word& w : out)
    if (w.folded.empty()) w = wordsOf(w.text).front();
  return out;
}

ItemLine lineOf(const std::vector<Word>& part, const ProductIndex& products, bool inSale) {
  ItemLine line{"1", "", nullptr};
  size_t first = 0;
  // part is never empty here, because close checks it. A leading "03" gives quantity "3". A part
  // that is only a number leaves typed empty, so close drops it.
  if (isNumberText(part[0].text)) {
    line.qty = firstNumber(part[0].text).value_or("1");
    first = 1;
  } else if (auto value = numberWordValue(part[0].folded, inSale)) {
    line.qty = *value;
    first = 1;
  }
  std::string folded;
  for (size_t i = first; i < part.size(); ++i) {
    if (!folded.empty()) folded += ' ';
    folded += part[i].folded;
    if (!line.typed.empty()) line.typed += ' ';
    line.typed += part[i].text;
  }
  line.product = products.match(folded);
  return line;
}

}  // namespace

std::vector<ItemLine> readItems(const std::vector<Word>& words, size_t from, size_t to, const ProductIndex& products,
                                bool inSale) {
  std::vector<ItemLine> lines;
  std::vector<Word> part;
  auto close = [&] {
    if (!part.empty()) {
      ItemLine line = lineOf(part, products, inSale);
      if (!line.typed.empty()) lines.push_back(std::move(line));
    }
    part.clear();
  };
  for (const Word& word : splitCommas(words, from, to)) {
    if (isComma(word.text) || inRow(word.folded, kItemJoiners)) {
      close();
    } else if (word.folded.starts_with(kAnd) && !products.isNameWord(word.folded)) {
      close();
      part.push_back(tailOf(word, kAnd.size()));
    } else {
      part.push_back(word);
    }
  }
  close();
  return lines;
}

int64_t timesOf(std::string_view qty) {
  size_t point = qty.find('.');
  std::string_view whole = qty.substr(0, point);
  // Five or more whole digits already exceed the cap. The first decimal digit rounds: "2.5" gives
  // 3, "0.4" gives 0 and then 1 by the clamp, and "12345" gives 1000.
  if (whole.size() > 4) return kMostTimes;
  int64_t times = 0;
  for (char c : whole) times = times * 10 + (c - '0');
  if (point != std::string_view::npos && point + 1 < qty.size() && qty[point + 1] >= '5') ++times;
  return std::clamp<int64_t>(times, 1, kMostTimes);
}

}  // namespace qv::sentences
