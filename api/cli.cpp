// qorvana-core: the door over JSON lines, natively.
//
//   qorvana-core              one request line in, one response line out,
//                             one engine for the whole process
//   qorvana-core verify FILE  replays a log of event lines and self-checks it;
//                             exit code 0 sound, 1 not, 2 unreadable file
//
// Lines follow runner.h; cli-wasm.cjs is the same program over the
// WebAssembly build and must stay byte-identical to this one.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "api/door.h"
#include "api/runner.h"

namespace {

int usage() {
  std::cerr << "usage: qorvana-core              answer request lines from stdin\n"
               "       qorvana-core verify FILE  replay a log file and check it\n";
  return 2;
}

void writeLine(std::string& text) {
  text += '\n';
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int serve() {
  qv::api::Session session;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string response = session.handleLine(line);
    writeLine(response);
    // Flush just before waiting for input: a person typing sees each answer,
    // while piped input is not slowed by one write per line.
    if (std::cin.rdbuf()->in_avail() <= 0) std::cout.flush();
  }
  std::cout.flush();
  return 0;
}

int verify(const std::string& path) {
  std::vector<char> buffer(1 << 20);
  std::ifstream file;
  file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  std::error_code ec;
  // A directory opens as an empty stream on Linux; it is no log file.
  if (!std::filesystem::is_directory(path, ec)) file.open(path, std::ios::binary);

  qv::api::LogVerifier verifier;
  std::string line;
  if (file.is_open()) {
    while (std::getline(file, line)) verifier.addLine(line);
  }
  if (!file.is_open() || file.bad()) {
    std::string error = qv::api::noFileLine(path);
    writeLine(error);
    std::cout.flush();
    return qv::api::kNoFileExitCode;
  }
  auto outcome = verifier.finish();
  writeLine(outcome.line);
  std::cout.flush();
  return outcome.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return serve();
  if (args.size() == 2 && args[0] == "verify") return verify(args[1]);
  return usage();
}
