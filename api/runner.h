// What the two runners of the door (the native CLI and the WebAssembly
// module's Node runner) share beyond the door itself, so that even their own
// answers are the same bytes.
//
// Lines are the bytes between "\n"s. Nothing is stripped, not even a "\r";
// a final line without "\n" is a line, an empty text after the last "\n" is
// not. cli.cpp and cli-wasm.cjs keep exactly this rule.
#pragma once

#include <string>
#include <string_view>

#include "api/calls.h"

namespace qv::api {

// The one line `verify FILE` prints when FILE cannot be read.
inline std::string noFileLine(std::string_view path) {
  return errorLine("NO_FILE", "NO_FILE: " + std::string(path));
}

inline constexpr int kNoFileExitCode = 2;

}  // namespace qv::api
