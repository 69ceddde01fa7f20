// The items of a sentence: "3 tea and 2 sugar", "تلاتة عيش، نص جبنة".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parse/product_match.h"
#include "parse/sentence_text.h"

namespace qv::sentences {

struct ItemLine {
  std::string qty;    // decimal text, "1" when none was said
  std::string typed;  // the part's name as typed
  const NamedProduct* product = nullptr;
};

// Items of the words [from, to): split at "و" after a blank, "and" and
// commas (Arabic ones too); a leading number or number word is the
// quantity. `inSale`: the sale's extra number words count.
std::vector<ItemLine> readItems(const std::vector<Word>& words, size_t from, size_t to, const ProductIndex& products,
                                bool inSale);

// How many times a quantity adds its product: rounded, at least once, and
// never so many that one sentence could freeze the till.
int64_t timesOf(std::string_view qty);
inline constexpr int64_t kMostTimes = 1000;

}  // namespace qv::sentences
