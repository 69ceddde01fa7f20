// A hash map keyed by text that is looked up by a view of a text, without
// making a copy of the key. For the big collections whose order no one reads
// (a million sales keyed by opId): an ordered map there costs a string
// comparison per level on every lookup.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

}  // namespace qv
