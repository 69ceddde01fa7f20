// The catalogue as typed sentences see it: each product's folded name, in
// catalogue order, so a typed name finds the same product on every device.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qv::sentences {

struct NamedProduct {
  std::string sku;
  std::string name;
  std::string folded;  // filled by the index unless given
};

class ProductIndex {
 public:
  ProductIndex() = default;
  explicit ProductIndex(std::vector<NamedProduct> products);

  // The first product whose folded name is the folded text, else the first
  // whose name holds it or is held in it; nullptr when none.
  const NamedProduct* match(std::string_view folded) const;

  // Whether the folded word is a word of some product's name: such a word
  // is never cut as "and" + a name, nor read as "to" + a customer.
  bool isNameWord(std::string_view folded) const { return words_.count(std::string(folded)) > 0; }

  // Its products, in catalogue order and folded, for the index that replaces it.
  std::vector<NamedProduct> release() && { return std::move(products_); }

 private:
  std::vector<NamedProduct> products_;
  std::unordered_map<std::string, size_t> exact_;
  std::unordered_set<std::string> words_;
};

}  // namespace qv::sentences
