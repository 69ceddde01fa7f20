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

#if defined(__GLIBCXX__)
// libstdc++ keeps a node's hash only for hashers it counts as slow, and
// counts every hasher of its own making fast. Text is slow to hash: without
// the kept hash, each step along a bucket hashes that node's key again.
template <>
struct std::__is_fast_hash<qv::TextHash> : std::false_type {};
#endif
