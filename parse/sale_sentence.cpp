/*
 * Reads one sale sentence in stages. Digits are made Western, a leading sale verb is dropped, and
 * credit words are taken out wherever they stand. A customer is then taken off the end: a known id
 * first, longest first, otherwise a new name after a mark. The remaining words are read as items;
 * matched ones become SaleItems with their add count, and unmatched parts are kept as typed.
 */
#include "parse/sale_sentence.h"

#include <algorithm>

#include "engine/base/fold_text.h"
#include "parse/sale_items.h"
#include "parse/sentence_text.h"
#include "parse/sentence_words.h"

namespace qv::sentences {

namespace {

constexpr std::string_view kJoinedMark = "ل";
constexpr std::string_view kTatweel = "ـ";

bool hasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "لأحمد": the mark joined to a name that no product uses.
bool joinedToName(const Word& word, const ProductIndex& products) {
  // The word must be longer than the mark, so a lone "ل" is not a name. It must also be neither a
  // product-name word nor a number word.
  return word.folded.size() > kJoinedMark.size() && word.folded.starts_with(kJoinedMark) &&
         !products.isNameWord(word.folded) && !numberWordValue(word.folded, true);
}

std::string withoutMark(std::string_view text) {
  text.remove_prefix(kJoinedMark.size());
  while (text.starts_with(kTatweel)) text.remove_prefix(kTatweel.size());
  return std::string(text);
}

std::string joined(const std::vector<Word>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out.append(out.empty() ? "" : " ").append(words[i].text);
  return out;
}

struct KnownCustomer {
  std::string id;
  std::vector<std::string> words;  // folded
  size_t length;
};

std::vector<KnownCustomer> knownLongestFirst(const std::vector<std::string>& customers) {
  std::vector<KnownCustomer> known;
  for (const std::string& id : customers) {
    KnownCustomer c{id, {}, 0};
    for (Word& w : wordsOf(id)) c.words.push_back(std::move(w.folded));
    for (const std::string& w : c.words) c.length += w.size();
    if (!c.words.empty()) known.push_back(std::move(c));
  }
  // Sorting by total folded length puts a two-word id whose last word is another id ahead of that
  // shorter id. Otherwise the shorter id would match alone and leave the first word among the
  // items. stable_sort keeps the given order among ties.
  std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.length > b.length; });
  return known;
}

// A known customer ending the words: the customer, and `end` moved before
// the name and its mark.
bool takeKnown(const std::vector<Word>& words, size_t begin, size_t& end, const std::vector<KnownCustomer>& known,
               std::string& customer) {
  for (const KnownCustomer& c : known) {
    size_t k = c.words.size();
    if (end - begin < k) continue;
    size_t at = end - k;
    bool rest = std::equal(c.words.begin() + 1, c.words.end(), words.begin() + at + 1,
                           [](const std::string& a, const Word& b) { return a == b.folded; });
    if (!rest) continue;
    bool plain = words[at].folded == c.words[0];
    // The first word matches either plainly or with the mark joined to it; the other words must
    // match exactly.
    if (!plain && words[at].folded != std::string(kJoinedMark) + c.words[0]) continue;
    customer = c.id;
    end = at;
    // A plain name preceded by a mark word takes the mark with it, so the mark is not read as an
    // item.
    if (plain && end > begin && inRow(words[end - 1].folded, kCustomerMarks)) --end;
    return true;
  }
  return false;
}

// One or two words without digits after a mark end the sentence: a
// customer the shop does not know yet.
bool takeNew(const std::vector<Word>& words, size_t begin, size_t& end, const ProductIndex& products,
             std::string& customer) {
  // Two words are tried before one, and count + 1 words are needed so that something stands before
  // them. For "3 tea to X", the two words "to X" have no mark before them, but the one word "X"
  // follows "to", so the customer is "X" and end becomes 2.
  for (size_t count : {2, 1}) {
    if (end - begin < count + 1) continue;
    size_t at = end - count;
    bool digits = false;
    for (size_t i = at; i < end; ++i) digits = digits || hasDigit(words[i].text);
    if (digits) continue;
    if (inRow(words[at - 1].folded, kCustomerMarks)) {
      customer = joined(words, at, end);
      end = at - 1;
      return true;
    }
    if (joinedToName(words[at], products)) {
      customer = withoutMark(words[at].text);
      if (count == 2) customer += " " + std::string(words[at + 1].text);
      end = at;
      return true;
    }
  }
  return false;
}

}  // namespace

SaleReading readSale(std::string_view typed, const ProductIndex& products, const std::vector<std::string>& customers) {
  SaleReading reading;
  // The words view text, which lives until return; everything kept is copied into strings.
  std::string text = westernDigits(typed);
  std::vector<Word> all = wordsOf(text);
  size_t start = !all.empty() && inRow(all.front().folded, kSaleVerbs) ? 1 : 0;

  std::vector<Word> words;
  for (size_t i = start; i < all.size();) {
    if (size_t n = phraseAt(all, i, kCreditWords)) {
      reading.credit = true;
      i += n;
    } else {
      words.push_back(all[i++]);
    }
  }

  size_t end = words.size();
  if (!takeKnown(words, 0, end, knownLongestFirst(customers), reading.customer))
    takeNew(words, 0, end, products, reading.customer);

  for (ItemLine& line : readItems(words, 0, end, products, true)) {
    if (!line.product) {
      reading.notFound.push_back(std::move(line.typed));
      continue;
    }
    reading.items.push_back({line.product->sku, line.product->name, line.qty, timesOf(line.qty)});
  }
  return reading;
}

}  // namespace qv::sentences
