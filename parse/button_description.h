// "زرار اسمه إيجار يدفع مصروف إيجار 3000 من الخزنة وبعدين يبعت واتساب
// بمبيعات النهارده": a button's name and steps from the owner's own words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parse/product_match.h"
#include "parse/step_sentence.h"

namespace qv::sentences {

struct ButtonDraft {
  std::string name;
  std::vector<Step> steps;
  std::vector<std::string> notUnderstood;  // pieces as typed
};

ButtonDraft describeToButton(std::string_view text, const ProductIndex& products);

}  // namespace qv::sentences
