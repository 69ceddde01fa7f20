#include "api/calls.h"

#include "engine/canonical.h"
#include "engine/forbidden.h"
#include "engine/money_text.h"
#include "engine/primitives.h"
#include "engine/sha256.h"

namespace qv::api {

namespace {

// Arguments of the wrong kind are the caller's fault, not the shop's: they
// get their own code so they are never mistaken for a business refusal.
[[noreturn]] void badArgs(std::string_view what) { throw EngineError("BAD_ARGS", std::string(what)); }

const Json& objectArg(const Json& args, std::string_view name) {
  const Json* v = member(args, name);
  if (!v || !v->IsObject()) badArgs(std::string(name) + " must be an object");
  return *v;
}

const Json& listArg(const Json& args, std::string_view name) {
  const Json* v = member(args, name);
  if (!v || !v->IsArray()) badArgs(std::string(name) + " must be a list");
  return *v;
}

std::string_view textArg(const Json& args, std::string_view name) {
  auto v = textMember(args, name);
  if (!v) badArgs(std::string(name) + " must be a text");
  return *v;
}

std::string text(std::string_view s) {
  std::string out;
  appendJsonString(out, s);
  return out;
}

std::string count(size_t n) { return "{\"count\":" + std::to_string(n) + "}"; }

std::string optionalInteger(std::optional<int64_t> v) { return v ? std::to_string(*v) : "null"; }

std::string post(LedgerEngine& engine, const Json& args) {
  PostResult r = engine.post(objectArg(args, "command"));
  return std::string("{\"duplicate\":").append(r.duplicate ? "true" : "false").append(",\"event\":").append(r.event) + "}";
}

std::string postAll(LedgerEngine& engine, const Json& args) {
  std::vector<std::string> events = engine.postAll(listArg(args, "commands"));
  std::string out = "[";
  for (size_t i = 0; i < events.size(); ++i) out.append(i ? "," : "").append(events[i]);
  return out + "]";
}

std::string rewind(LedgerEngine& engine, const Json& args) {
  engine.rewind(size_t(requireNonNegative(member(args, "n"), "n")));
  return count(engine.size());
}

std::string fromEvents(LedgerEngine& engine, const Json& args) {
  engine = LedgerEngine::fromEvents(listArg(args, "events"));
  return count(engine.size());
}

std::string appendSealed(LedgerEngine& engine, const Json& args) {
  return count(engine.appendSealed(listArg(args, "events")));
}

std::string events(LedgerEngine& engine, const Json&) {
  std::string out = "[";
  for (size_t i = 0; i < engine.size(); ++i) out.append(i ? "," : "").append(engine.eventText(i));
  return out + "]";
}

std::string snapshot(LedgerEngine& engine, const Json&) { return text(engine.snapshot()); }

std::string audit(LedgerEngine& engine, const Json&) {
  std::string out = "[";
  bool first = true;
  for (const auto& problem : engine.audit()) {
    if (!first) out.push_back(',');
    first = false;
    appendJsonString(out, problem);
  }
  return out + "]";
}

std::string canonical(LedgerEngine&, const Json& args) {
  const Json* v = member(args, "value");
  if (!v) badArgs("value is required");
  return text(canonicalJson(*v));
}

std::string sha(LedgerEngine&, const Json& args) { return text(sha256Hex(textArg(args, "text"))); }

std::string mulDiv(LedgerEngine&, const Json& args) {
  return std::to_string(mulDivRound(member(args, "a"), member(args, "b"), member(args, "c")));
}

std::string forbidden(LedgerEngine&, const Json& args) {
  return isForbiddenItem(textArg(args, "name")) ? "true" : "false";
}

std::string currencyOf(const Json& args) {
  auto code = textMember(args, "currency");
  return std::string(code.value_or(""));
}

std::string money(LedgerEngine&, const Json& args) {
  return optionalInteger(parseMoney(textArg(args, "text"), currencyOf(args)));
}

std::string qty(LedgerEngine&, const Json& args) { return optionalInteger(parseQty(textArg(args, "text"))); }

std::string moneyText(LedgerEngine&, const Json& args) {
  return text(formatMoney(requireInteger(member(args, "amount"), "amount"), currencyOf(args)));
}

constexpr Call kCalls[] = {
    {"post", post},
    {"postAll", postAll},
    {"rewind", rewind},
    {"fromEvents", fromEvents},
    {"appendSealed", appendSealed},
    {"events", events},
    {"snapshot", snapshot},
    {"audit", audit},
    {"canonicalJson", canonical},
    {"sha256Hex", sha},
    {"mulDivRound", mulDiv},
    {"isForbiddenItem", forbidden},
    {"parseMoney", money},
    {"parseQty", qty},
    {"formatMoney", moneyText},
};

}  // namespace

const Call* findCall(std::string_view name) {
  for (const auto& call : kCalls)
    if (call.name == name) return &call;
  return nullptr;
}

}  // namespace qv::api
