// The request loop of the door: one line in, one line out, every failure an
// error value with a code. The calls themselves are in calls.cpp.
#include "api/door.h"

#include "api/args.h"
#include "api/calls.h"
#include "engine/base/canonical.h"
#include "engine/base/primitives.h"

namespace qv::api {

// Both code and message are escaped. For example, errorLine("UNKNOWN_CALL", "UNKNOWN_CALL: x")
// gives {"error":{"code":"UNKNOWN_CALL","message":"UNKNOWN_CALL: x"}}.
std::string errorLine(std::string_view code, std::string_view message) {
  std::string out = "{\"error\":{\"code\":";
  appendJsonString(out, code);
  out.append(",\"message\":");
  appendJsonString(out, message);
  out.append("}}");
  return out;
}

namespace {

std::string badJson(std::string_view detail) { return errorLine("BAD_JSON", "BAD_JSON: " + std::string(detail)); }

}  // namespace

std::string Session::handleLine(std::string_view line) {
  rapidjson::Document request;
  // The checks run in order: valid JSON, an object, a text "call", then "args" being absent or an
  // object. The first one that fails names the problem.
  if (auto error = parseJson(line, request, request.GetAllocator())) return badJson(error->detail);
  if (!request.IsObject()) return badJson("a request is an object");
  auto name = textMember(request, "call");
  if (!name) return badJson("call must be a text");
  const Json* args = member(request, "args");
  // A missing args becomes an empty object on the stack, which lives until answer returns.
  Json none(rapidjson::kObjectType);
  if (!args) args = &none;
  if (!args->IsObject()) return badJson("args must be an object");

  const Call* call = findCall(*name);
  if (!call) return errorLine("UNKNOWN_CALL", "UNKNOWN_CALL: " + std::string(*name));
  return answer(*call, *args);
}

// The stored text is handed over as it lies in memory: no request to build,
// escape and parse again around megabytes of events.
std::string Session::replayLines(std::string_view text) {
  rapidjson::Document args(rapidjson::kObjectType);
  // StringRef does not copy, so text must stay alive until answer has returned.
  args.AddMember("text", rapidjson::StringRef(text.data(), static_cast<rapidjson::SizeType>(text.size())),
                 args.GetAllocator());
  // This relies on "replayLines" being in the call tables; findCall's result is not checked here.
  return answer(*findCall("replayLines"), args);
}

std::string Session::answer(const Call& call, const Json& args) {
  // Only EngineError and bad_alloc become error lines; any other exception leaves this function. A
  // successful result is wrapped as {"result":…}.
  try {
    CallScope scope(call, args);
    std::string out = "{\"result\":";
    out.append(call.run(engine_, args));
    out.push_back('}');
    return out;
  } catch (const EngineError& e) {
    return errorLine(e.code(), e.what());
  } catch (const std::bad_alloc&) {
    return errorLine("OUT_OF_MEMORY", "OUT_OF_MEMORY");
  }
}

void LogVerifier::addLine(std::string_view line, LedgerEngine::StoredText stored) {
  // Every line is counted, blank ones included and those after an error, so a reported number is
  // the line's place in the file. After the first error, the rest are skipped.
  ++lineNumber_;
  if (!error_.empty()) return;
  if (line.find_first_not_of(" \t\r") == std::string_view::npos) return;
  // The allocator is cleared for each line, so parsed events do not pile up over a long log.
  alloc_.Clear();
  Json event;
  if (auto error = parseJson(line, event, alloc_)) {
    error_ = badJson("line " + std::to_string(lineNumber_) + ": " + error->detail);
    return;
  }
  try {
    engine_.replayNext(event, line, stored);
  } catch (const EngineError& e) {
    error_ = errorLine(e.code(), e.what());
  }
}

LogVerifier::Outcome LogVerifier::finish() {
  // A replay error ends with exit 1 and no audit. Otherwise the exit is 0 only when the audit
  // finds no problems.
  if (!error_.empty()) return {error_, 1};
  std::vector<std::string> problems = engine_.auditOnce();
  std::string out = "{\"audit\":[";
  for (size_t i = 0; i < problems.size(); ++i) {
    if (i) out.push_back(',');
    appendJsonString(out, problems[i]);
  }
  out.append("],\"count\":").append(std::to_string(engine_.size())).append(",\"lastHash\":");
  appendJsonString(out, engine_.lastHash());
  out.push_back('}');
  return {out, problems.empty() ? 0 : 1};
}

}  // namespace qv::api
