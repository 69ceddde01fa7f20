// The one door into the core: a table of named calls, JSON arguments in,
// JSON result out. The native CLI and the WebAssembly module both run it, so
// the same request gives the same bytes everywhere.
//
// Wire form, one line each way:
//   request  {"call": NAME, "args": {...}}   (args may be missing)
//   response {"result": VALUE}  or  {"error": {"code": CODE, "message": MESSAGE}}
#pragma once

#include <string>
#include <string_view>

#include "engine/log/ledger.h"

namespace qv::api {

struct Call;

// One engine per session; every request line gets exactly one response line
// (without the trailing newline).
class Session {
 public:
  std::string handleLine(std::string_view line);
  // The response of {"call":"replayLines","args":{"text":TEXT}}, given TEXT
  // itself (stored events, one per line).
  std::string replayLines(std::string_view text);

 private:
  std::string answer(const Call& call, const Json& args);
  LedgerEngine engine_;
};

// `verify FILE`: replays a log given as JSON lines (one event per line, blank
// lines ignored), then runs the self-check. finish() gives the one output line
// and the exit code: 0 when the chain replays and the self-check is empty.
class LogVerifier {
 public:
  void addLine(std::string_view line, LedgerEngine::StoredText stored = LedgerEngine::StoredText::Copied);
  struct Outcome {
    std::string line;
    int exitCode = 0;
  };
  Outcome finish();

 private:
  LedgerEngine engine_;
  JsonAlloc alloc_;  // one line at a time, cleared between lines
  size_t lineNumber_ = 0;
  std::string error_;  // first failure as a response line; later lines are skipped
};

}  // namespace qv::api
