// Reading a call's arguments and writing its result. Arguments of the wrong
// kind are the caller's fault, not the shop's: they get their own code,
// "BAD_ARGS", so they are never mistaken for a business refusal. Numbers are
// handed to the engine's own checks as they came.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/canonical.h"
#include "engine/base/json.h"
#include "engine/base/primitives.h"

namespace qv::api {

[[noreturn]] inline void badArgs(std::string_view what) { throw EngineError("BAD_ARGS", std::string(what)); }

inline const Json& objectArg(const Json& args, std::string_view name) {
  const Json* v = member(args, name);
  if (!v || !v->IsObject()) badArgs(std::string(name) + " must be an object");
  return *v;
}

inline const Json& listArg(const Json& args, std::string_view name) {
  const Json* v = member(args, name);
  if (!v || !v->IsArray()) badArgs(std::string(name) + " must be a list");
  return *v;
}

inline std::string_view textArg(const Json& args, std::string_view name) {
  auto v = textMember(args, name);
  if (!v) badArgs(std::string(name) + " must be a text");
  return *v;
}

// A whole number, handed to the engine's own check as it came.
inline int64_t integerArg(const Json& args, std::string_view name) { return requireInteger(member(args, name), name); }

// A text when given, "" when the member is missing.
inline std::string_view optionalText(const Json& args, std::string_view name) {
  return member(args, name) ? textArg(args, name) : std::string_view();
}

// true or false; missing is false.
inline bool flagArg(const Json& args, std::string_view name) {
  const Json* v = member(args, name);
  if (v && !v->IsBool()) badArgs(std::string(name) + " must be true or false");
  return v && v->GetBool();
}

// Results as JSON text.
inline std::string jsonTextOf(std::string_view s) {
  std::string out;
  appendJsonString(out, s);
  return out;
}

// A list of records that are canonical JSON text already.
inline std::string listOf(const std::vector<std::string>& records) {
  std::string out = "[";
  for (size_t i = 0; i < records.size(); ++i) out.append(i ? "," : "").append(records[i]);
  return out + "]";
}

// A record as canonical JSON text, or null.
inline std::string orNull(const std::optional<std::string>& record) { return record ? *record : "null"; }

inline std::string jsonIntegerOrNull(std::optional<int64_t> v) { return v ? std::to_string(*v) : "null"; }

}  // namespace qv::api
