/*
 * Holds a non-blocking exclusive flock through the lock file's open descriptor. A move hands the
 * descriptor over and leaves -1 behind, and only the owner's destructor closes it, which releases
 * the lock.
 */
#include "host/main/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv::host {

std::optional<StoreLock> StoreLock::take(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return StoreLock(fd);
}

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv::host
