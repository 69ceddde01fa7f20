#include "api/calls.h"

#include "api/args.h"

#include "engine/base/canonical.h"
#include "engine/base/forbidden.h"
#include "engine/base/money_text.h"
#include "engine/base/primitives.h"
#include "engine/base/sha256.h"
#include "engine/log/trial_run.h"

namespace qv::api {

namespace {

std::string count(size_t n) { return "{\"count\":" + std::to_string(n) + "}"; }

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

// Start-up from the store: stored events as text, one per line, continuing
// the replay of this engine. Text in batches spares the page a JSON.parse
// per event, and canonical lines are kept as they are.
std::string replayLines(LedgerEngine& engine, const Json& args) {
  std::string_view text = textArg(args, "text");
  JsonAlloc alloc;
  size_t replayed = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    alloc.Clear();
    Json event;
    if (auto error = parseJson(line, event, alloc))
      throw EngineError("CHAIN_BROKEN", "event " + std::to_string(engine.size() + 1) + ": " + error->detail);
    engine.replayNext(event, line);
    ++replayed;
  }
  return count(replayed);
}

std::string appendSealed(LedgerEngine& engine, const Json& args) {
  return count(engine.appendSealed(listArg(args, "events")));
}

std::string events(LedgerEngine& engine, const Json&) {
  std::string out = "[";
  for (size_t i = 0; i < engine.size(); ++i) out.append(i ? "," : "").append(engine.eventText(i));
  return out + "]";
}

std::string snapshot(LedgerEngine& engine, const Json&) { return jsonTextOf(engine.snapshot()); }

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
  return jsonTextOf(canonicalJson(*v));
}

std::string sha(LedgerEngine&, const Json& args) { return jsonTextOf(sha256Hex(textArg(args, "text"))); }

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
  return jsonIntegerOrNull(parseMoney(textArg(args, "text"), currencyOf(args)));
}

std::string qty(LedgerEngine&, const Json& args) { return jsonIntegerOrNull(parseQty(textArg(args, "text"))); }

std::string moneyText(LedgerEngine&, const Json& args) {
  return jsonTextOf(formatMoney(integerArg(args, "amount"), currencyOf(args)));
}

// {"ok":…,"steps":[{"code":…,"index":…,"ok":…}]}, keys in canonical order.
std::string trial(LedgerEngine& engine, const Json& args) {
  std::string currency = currencyOf(args);
  TrialContext context{currency, textMember(args, "actor").value_or(""), textArg(args, "day"),
                       integerArg(args, "nowMs")};
  TrialOutcome outcome = trialRun(engine, listArg(args, "steps"), context);
  std::string out = outcome.ok() ? R"({"ok":true,"steps":[)" : R"({"ok":false,"steps":[)";
  for (const TrialStep& step : outcome.steps) {
    if (step.index) out += ",";
    out += "{";
    if (!step.code.empty()) out.append(R"("code":)").append(jsonTextOf(step.code)).append(",");
    out.append(R"("index":)").append(std::to_string(step.index));
    out.append(step.code.empty() ? R"(,"ok":true})" : R"(,"ok":false})");
  }
  return out + "]}";
}

constexpr Call kCoreCalls[] = {
    {"post", post},
    {"postAll", postAll},
    {"rewind", rewind},
    {"fromEvents", fromEvents},
    {"appendSealed", appendSealed},
    {"replayLines", replayLines},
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
    {"trialRun", trial},
};

}  // namespace

std::span<const Call> coreCalls() { return kCoreCalls; }

const Call* findCall(std::string_view name) {
  for (auto table : {coreCalls(), booksCalls(), catalogueCalls(), salesCalls(), purchasingCalls(), staffCalls(),
                     customerCalls(), statementsCalls(), moneyCalls(), reviewCalls()})
    for (const auto& call : table)
      if (call.name == name) return &call;
  return nullptr;
}

}  // namespace qv::api
