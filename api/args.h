// Reading a call's arguments and writing its result. Arguments of the wrong
// kind are the caller's fault, not the shop's: they get their own code,
// "BAD_ARGS", so they are never mistaken for a business refusal. Numbers are
// handed to the engine's own checks as they came.
#pragma once

#include <cassert>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/calls.h"
#include "engine/base/canonical.h"
#include "engine/base/json.h"
#include "engine/base/primitives.h"

namespace qv::api {

[[noreturn]] inline void badArgs(std::string_view what) { throw EngineError("BAD_ARGS", std::string(what)); }

// The call the door is running and the arguments it was given.
struct RunningCall {
  const Call* call = nullptr;
  const Json* args = nullptr;
};
inline thread_local RunningCall runningCall;

class CallScope {
 public:
  CallScope(const Call& call, const Json& args) : saved_(runningCall) { runningCall = {&call, &args}; }
  ~CallScope() { runningCall = saved_; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  RunningCall saved_;
};

// Whether the running call declares `name` with this kind. Members of other
// objects (a list's rows, say) are the call's own business.
inline bool declaredRead(const Json& object, std::string_view name, ArgKind kind) {
  const RunningCall& running = runningCall;
  if (!running.call || &object != running.args) return true;
  for (const ArgDecl& decl : parseArgDecls(running.call->args).args)
    if (decl.name == name && decl.kind == kind) return true;
  std::fprintf(stderr, "%.*s reads %.*s:%.*s, which its declaration \"%.*s\" does not give\n",
               int(running.call->name.size()), running.call->name.data(), int(name.size()), name.data(),
               int(kindName(kind).size()), kindName(kind).data(), int(running.call->args.size()),
               running.call->args.data());
  return false;
}

// Every reader below reads through this: an undeclared read stops a test run.
inline const Json* argMember(const Json& args, std::string_view name, ArgKind kind) {
  assert(declaredRead(args, name, kind));
  (void)kind;
  return member(args, name);
}

inline const Json& objectArg(const Json& args, std::string_view name) {
  const Json* v = argMember(args, name, ArgKind::Object);
  if (!v || !v->IsObject()) badArgs(std::string(name) + " must be an object");
  return *v;
}

inline const Json& listArg(const Json& args, std::string_view name) {
  const Json* v = argMember(args, name, ArgKind::List);
  if (!v || !v->IsArray()) badArgs(std::string(name) + " must be a list");
  return *v;
}

// Any JSON value, null included, but it must be there.
inline const Json& valueArg(const Json& args, std::string_view name) {
  const Json* v = argMember(args, name, ArgKind::Any);
  if (!v) badArgs(std::string(name) + " is required");
  return *v;
}

inline std::string_view textArg(const Json& args, std::string_view name) {
  argMember(args, name, ArgKind::Text);
  auto v = textMember(args, name);
  if (!v) badArgs(std::string(name) + " must be a text");
  return *v;
}

// A text when given, `fallback` when the member is missing.
inline std::string_view optionalText(const Json& args, std::string_view name, std::string_view fallback = {}) {
  return argMember(args, name, ArgKind::Text) ? textArg(args, name) : fallback;
}

// A text when given and not null, "" otherwise.
inline std::string_view textIfGiven(const Json& args, std::string_view name) {
  return isGiven(argMember(args, name, ArgKind::Text)) ? textArg(args, name) : std::string_view();
}

// A text, or "" for anything else: the engine's own check refuses what is
// not a day or a code.
inline std::string_view textOrEmpty(const Json& args, std::string_view name) {
  argMember(args, name, ArgKind::Text);
  return textMember(args, name).value_or("");
}

// A whole number, handed to the engine's own check as it came.
inline int64_t integerArg(const Json& args, std::string_view name) {
  return requireInteger(argMember(args, name, ArgKind::Integer), name);
}

inline int64_t nonNegativeArg(const Json& args, std::string_view name) {
  return requireNonNegative(argMember(args, name, ArgKind::Integer), name);
}

// A whole number when given, `fallback` when the member is missing.
inline int64_t integerOr(const Json& args, std::string_view name, int64_t fallback) {
  return argMember(args, name, ArgKind::Integer) ? integerArg(args, name) : fallback;
}

// A whole number when given and not null, `fallback` otherwise.
inline int64_t integerIfGiven(const Json& args, std::string_view name, int64_t fallback) {
  return isGiven(argMember(args, name, ArgKind::Integer)) ? integerArg(args, name) : fallback;
}

// true or false; missing is false.
inline bool flagArg(const Json& args, std::string_view name) {
  const Json* v = argMember(args, name, ArgKind::Flag);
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
