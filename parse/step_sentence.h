// One step of a one-tap button from one sentence: "ادفع كهربا 1٬250",
// "حوّل 500 من البنك", "ابعت واتساب بمبيعات النهارده".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/product_match.h"

namespace qv::sentences {

struct StepLine {
  std::string name;
  std::string qty;  // decimal text
  std::string sku;  // empty when no product matched
};

// `k` is the kind: "sale", "expense", "transfer", "whatsapp" or "goto";
// only the kind's own fields are set.
struct Step {
  std::string k;
  std::vector<StepLine> lines;
  std::string category, amount, from, to;  // amount: decimal text, whole currency units
  std::string text;
  std::string view;
};

// The first rule that matches wins; nothing when none does.
std::optional<Step> sentenceToStep(std::string_view text, const ProductIndex& products);

// The step as canonical JSON, numbers as numbers.
std::string stepJson(const Step& step);

}  // namespace qv::sentences
