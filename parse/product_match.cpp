/*
 * Indexes products by folded name, folding any name not given folded: an exact-name map and the
 * set of words in all names are built once. match tries the map first, then scans in catalogue
 * order for a name that holds the text or is held in it.
 */
#include "parse/product_match.h"

#include "engine/base/fold_text.h"

namespace qv::sentences {

ProductIndex::ProductIndex(std::vector<NamedProduct> products) : products_(std::move(products)) {
  for (size_t i = 0; i < products_.size(); ++i) {
    NamedProduct& p = products_[i];
    if (p.folded.empty()) p.folded = foldText(p.name);
    // emplace keeps the first index, so when two products fold alike the earlier one wins.
    exact_.emplace(p.folded, i);
    std::string_view rest = p.folded;
    while (!rest.empty()) {
      size_t blank = rest.find(' ');
      if (blank) words_.emplace(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
  }
}

const NamedProduct* ProductIndex::match(std::string_view folded) const {
  if (folded.empty()) return nullptr;
  auto same = exact_.find(std::string(folded));
  if (same != exact_.end()) return &products_[same->second];
  for (const NamedProduct& p : products_)
    if (!p.folded.empty() && (p.folded.find(folded) != std::string::npos || folded.find(p.folded) != std::string_view::npos))
      return &p;
  return nullptr;
}

}  // namespace qv::sentences
