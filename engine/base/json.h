// JSON values as the engine holds them: RapidJSON values whose strings are
// UTF-8 that may carry an unpaired surrogate in its three-byte form, so that
// a text the page sent hashes exactly as the page sees it.
//
// Numbers follow the page's rules: an integer within the safe range is held
// as an int64; anything else (fractions, huge integers) as a double, so the
// integer checks can refuse it by name instead of the parser rounding it.
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

using Json = rapidjson::Value;
using JsonAlloc = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;

struct JsonParseError {
  std::string detail;  // what was wrong and where, for the "BAD_JSON" message
};

// Parses one JSON text into `out`, whose strings and members live in `alloc`.
// Refuses invalid UTF-8, duplicate keys, nesting deeper than kMaxJsonDepth
// and trailing text. Returns the error, or nothing on success.
inline constexpr int kMaxJsonDepth = 256;
std::optional<JsonParseError> parseJson(std::string_view text, Json& out, JsonAlloc& alloc);

inline std::string_view jsonText(const Json& v) { return {v.GetString(), v.GetStringLength()}; }

// A JSON text holding a copy of `s`.
inline Json jsonString(std::string_view s, JsonAlloc& a) { return Json(s.data(), rapidjson::SizeType(s.size()), a); }

// The member `key` of an object, or nullptr when absent or not an object.
const Json* member(const Json& object, std::string_view key);

// A member counts as given unless it is missing or null.
inline bool isGiven(const Json* v) { return v && !v->IsNull(); }

// A member that must be a text: its text, or nothing.
std::optional<std::string_view> textMember(const Json& object, std::string_view key);

}  // namespace qv
