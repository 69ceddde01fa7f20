// The door as a WebAssembly module: plain C functions over raw bytes, so
// that text never passes through a JavaScript string and every answer is
// byte-identical to the native CLI's. The caller copies a line into memory
// from `malloc`, calls, and reads `qv_result_length()` bytes at the returned
// pointer before the next call (the next call overwrites them).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "api/door.h"
#include "api/runner.h"

namespace {

std::string result;  // the bytes the last call answered
std::optional<qv::api::LogVerifier> verifier;
int verifyExitCode = 0;

qv::api::Session& session() {
  static qv::api::Session one;  // one engine per module instance, like the CLI
  return one;
}

const char* answer(std::string text) {
  result = std::move(text);
  return result.data();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* qv_handle_line(const char* bytes, size_t length) {
  return answer(session().handleLine(std::string_view(bytes, length)));
}

EMSCRIPTEN_KEEPALIVE const char* qv_replay_lines(const char* bytes, size_t length) {
  return answer(session().replayLines(std::string_view(bytes, length)));
}

EMSCRIPTEN_KEEPALIVE size_t qv_result_length() { return result.size(); }

EMSCRIPTEN_KEEPALIVE void qv_verify_begin() { verifier.emplace(); }

EMSCRIPTEN_KEEPALIVE void qv_verify_line(const char* bytes, size_t length) {
  if (!verifier) verifier.emplace();
  verifier->addLine(std::string_view(bytes, length));
}

// The outcome line; its exit code comes from qv_verify_exit_code().
EMSCRIPTEN_KEEPALIVE const char* qv_verify_end() {
  if (!verifier) verifier.emplace();
  auto outcome = verifier->finish();
  verifier.reset();
  verifyExitCode = outcome.exitCode;
  return answer(std::move(outcome.line));
}

EMSCRIPTEN_KEEPALIVE int qv_verify_exit_code() { return verifyExitCode; }

EMSCRIPTEN_KEEPALIVE const char* qv_no_file(const char* path, size_t length) {
  return answer(qv::api::noFileLine(std::string_view(path, length)));
}

EMSCRIPTEN_KEEPALIVE int qv_no_file_exit_code() { return qv::api::kNoFileExitCode; }

}  // extern "C"
