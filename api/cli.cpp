// qorvana-core: the door over JSON lines, natively.
//
//   qorvana-core              one request line in, one response line out,
//                             one engine for the whole process
//   qorvana-core verify FILE  replays a log of event lines and self-checks it;
//                             exit code 0 sound, 1 not, 2 unreadable file.
//                             FILE may be a backup file instead: a locked
//                             one's password comes from the environment
//                             (QORVANA_BACKUP_PASSWORD) or the first line of
//                             stdin, never from the command line
//
// Lines follow runner.h; cli-wasm.cjs is the same program over the
// WebAssembly build and must stay byte-identical to this one on logs; backup
// files are read here only (their decryption is OpenSSL's).
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "api/backup_file.h"
#include "api/door.h"
#include "api/runner.h"

namespace {

int usage() {
  std::cerr << "usage: qorvana-core              answer request lines from stdin\n"
               "       qorvana-core verify FILE  replay a log or backup file and check it\n";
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

int report(const qv::api::LogVerifier::Outcome& outcome) {
  std::string line = outcome.line;
  writeLine(line);
  std::cout.flush();
  return outcome.exitCode;
}

// Typed at a terminal it is not shown; piped, it is the first line.
std::string backupPassword() {
  if (const char* given = std::getenv("QORVANA_BACKUP_PASSWORD")) return given;
  termios saved{};
  bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    std::cerr << "backup password: " << std::flush;
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << '\n';
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// A backup is one line; anything after it spoils its JSON, as it should.
int verifyBackup(std::string text, std::istream& rest) {
  std::string more{std::istreambuf_iterator<char>(rest), std::istreambuf_iterator<char>()};
  if (!more.empty()) text.append("\n").append(more);
  qv::api::BackupRead read = qv::api::readBackup(text, backupPassword);
  if (!read.error.empty()) return report({read.error, 1});
  qv::api::LogVerifier verifier;
  for (const std::string& event : read.events) verifier.addLine(event);
  return report(verifier.finish());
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
  if (file.is_open() && std::getline(file, line)) {
    if (qv::api::isBackupText(line)) return verifyBackup(std::move(line), file);
    do verifier.addLine(line);
    while (std::getline(file, line));
  }
  if (!file.is_open() || file.bad()) {
    std::string error = qv::api::noFileLine(path);
    writeLine(error);
    std::cout.flush();
    return qv::api::kNoFileExitCode;
  }
  return report(verifier.finish());
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return serve();
  if (args.size() == 2 && args[0] == "verify") return verify(args[1]);
  return usage();
}
