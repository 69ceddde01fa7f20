// The raw replay entry answers exactly what the enveloped call answers, and
// leaves the engine in the same state.
#include <gtest/gtest.h>

#include <string>

#include "api/door.h"
#include "engine/base/canonical.h"

namespace qv::api {
namespace {

std::string postCapital(Session& session, const std::string& opId, const std::string& date, long amount) {
  return session.handleLine(R"({"call":"post","args":{"command":{"type":"capital","opId":")" + opId +
                            R"(","date":")" + date + R"(","account":"CASH:main","amount":)" +
                            std::to_string(amount) + "}}}");
}

// Three sealed events as stored lines, taken from a session that posted them.
std::string storedLines() {
  Session source;
  postCapital(source, "cap-1", "2026-01-05", 100000);
  postCapital(source, "cap-2", "2026-01-06", 2500);
  postCapital(source, "cap-3", "2026-01-07", 700);
  std::string events = source.handleLine(R"({"call":"events"})");
  // {"result":[e1,e2,e3]}: one event per line, as the store keeps them.
  std::string list = events.substr(std::string("{\"result\":[").size());
  list.resize(list.size() - 2);
  std::string lines;
  int depth = 0;
  for (char c : list) {
    if (c == '{') ++depth;
    if (c == '}') --depth;
    lines.push_back(depth == 0 && c == ',' ? '\n' : c);
  }
  return lines;
}

TEST(Door, RawReplayAnswersAndReplaysAsTheEnvelopedCall) {
  const std::string good = storedLines();
  std::string broken = good;
  broken.replace(broken.rfind("700"), 3, "900");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"three events, trailing blank lines", good + "\n\n"},
      {"an event altered after sealing", broken},
      {"not JSON", "{not json"},
      {"nothing", ""},
  };
  for (const auto& c : cases) {
    Session enveloped, raw;
    std::string request = "{\"call\":\"replayLines\",\"args\":{\"text\":";
    appendJsonString(request, c.text);
    request += "}}";
    EXPECT_EQ(raw.replayLines(c.text), enveloped.handleLine(request)) << c.name;
    EXPECT_EQ(raw.handleLine(R"({"call":"snapshot"})"), enveloped.handleLine(R"({"call":"snapshot"})")) << c.name;
  }
  Session whole, altered;
  EXPECT_EQ(whole.replayLines(good), R"({"result":{"count":3}})");
  EXPECT_NE(altered.replayLines(broken).find("CHAIN_BROKEN"), std::string::npos);
}

}  // namespace
}  // namespace qv::api
