// The temporary name is new for every write (process id and a counter), so
// two writers of the same file never share one: each renames a whole file
// of its own and the last rename wins. The folder is opened once and every
// step names files relative to it, so a folder renamed or replaced half way
// cannot send the rename somewhere else.
#include "host/main/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace qv::host {
namespace {

// Large writes in pieces: one write call may stop short of what it was given.
constexpr std::size_t kWriteChunkBytes = 1 << 20;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string temporary_name(const std::string& name) {
  static std::atomic<unsigned> written{0};
  return "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++written) + ".part";
}

// Reads errno: call it right after the step that failed.
WriteFailure failed(WriteError code, std::string_view step) {
  return {code, std::string(step) + ": " + std::strerror(errno)};
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), kWriteChunkBytes));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<WriteFailure> write_atomically(const std::filesystem::path& folder, const std::string& name,
                                             std::string_view bytes) {
  const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return failed(WriteError::no_folder, "open the folder");
  const std::string part = temporary_name(name);
  const Descriptor file(::openat(dir.get(), part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (file.get() < 0) return failed(WriteError::not_written, "create " + part);

  auto give_up = [&](std::string_view step) {
    WriteFailure failure = failed(WriteError::not_written, step);
    ::unlinkat(dir.get(), part.c_str(), 0);
    return failure;
  };
  if (!write_all(file.get(), bytes)) return give_up("write");
  if (::fsync(file.get()) != 0) return give_up("fsync");
  if (::renameat(dir.get(), part.c_str(), dir.get(), name.c_str()) != 0) return give_up("rename to " + name);
  // The new file is whole under its name now; until the folder is synced a
  // power cut may still bring the old one back.
  if (::fsync(dir.get()) != 0) return failed(WriteError::not_written, "fsync the folder");
  return std::nullopt;
}

}  // namespace qv::host
