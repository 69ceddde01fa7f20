// The single owner of a data folder's database across processes: an
// exclusive lock on a file beside it, held while the program runs (the
// system drops it when the process ends, however it ends).
#pragma once

#include <filesystem>
#include <optional>

namespace qv::host {

class StoreLock {
 public:
  // Nothing when another process holds the lock (or the file cannot be made).
  static std::optional<StoreLock> take(const std::filesystem::path& file);

  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&&) = delete;
  ~StoreLock();

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace qv::host
