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
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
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

// A log file's bytes. A regular file is mapped read-only, so the engine
// lists each stored event where it lies instead of copying a gigabyte of
// text into memory of its own (the file must not be cut shorter while it is
// read); a pipe is read whole. A directory cannot be read.
class LogFile {
 public:
  explicit LogFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      size_ = size_t(info.st_size);
      void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (at != MAP_FAILED) mapped_ = static_cast<const char*>(at);
      readable_ = mapped_ != nullptr;
    } else {
      readable_ = readAll(fd);
    }
    close(fd);
  }
  ~LogFile() {
    if (mapped_) munmap(const_cast<char*>(mapped_), size_);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool readable() const { return readable_; }
  std::string_view text() const { return mapped_ ? std::string_view(mapped_, size_) : std::string_view(read_); }

 private:
  bool readAll(int fd) {
    char chunk[1 << 16];
    for (;;) {
      ssize_t n = read(fd, chunk, sizeof chunk);
      if (n == 0) return true;
      if (n < 0 && errno != EINTR) return false;
      if (n > 0) read_.append(chunk, size_t(n));
    }
  }

  const char* mapped_ = nullptr;
  size_t size_ = 0;
  std::string read_;
  bool readable_ = false;
};

// The verify's last step: its one line written, the process ends where it
// stands. The kernel takes back the mapped log and a million events' state
// at once, where freeing the state block by block would take longer than
// some of the checks. Nothing else is open that needs closing.
[[noreturn]] void endWith(std::string line, int exitCode) {
  writeLine(line);
  std::cout.flush();
  std::_Exit(exitCode);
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
[[noreturn]] void verifyBackup(std::string_view text) {
  qv::api::BackupRead read = qv::api::readBackup(std::string(text), backupPassword);
  if (!read.error.empty()) endWith(read.error, 1);
  qv::api::LogVerifier verifier;
  for (const std::string& event : read.events) verifier.addLine(event);
  auto outcome = verifier.finish();
  endWith(std::move(outcome.line), outcome.exitCode);
}

[[noreturn]] void verify(const std::string& path) {
  LogFile file(path);
  if (!file.readable()) endWith(qv::api::noFileLine(path), qv::api::kNoFileExitCode);
  qv::api::LogVerifier verifier;
  std::string_view text = file.text();
  if (qv::api::isBackupText(text.substr(0, text.find('\n')))) verifyBackup(text);
  // Lines as runner.h has them: a final line needs no "\n".
  while (!text.empty()) {
    size_t end = std::min(text.find('\n'), text.size());
    verifier.addLine(text.substr(0, end), qv::LedgerEngine::StoredText::Outlives);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  auto outcome = verifier.finish();
  endWith(std::move(outcome.line), outcome.exitCode);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return serve();
  if (args.size() == 2 && args[0] == "verify") verify(args[1]);
  return usage();
}
