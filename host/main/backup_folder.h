// The folder the owner chose for automatic backups, and the writing of a
// backup file into it. The page names only the file, and only a plain
// backup file name passes, so no call can write anywhere but into that
// folder. The choice is kept in a small file in the host's data folder
// (written the same atomic way), so it outlives the program as the
// browser's stored folder handle does.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::host {

// Room below the file system's 255 bytes for the temporary name's additions.
inline constexpr std::size_t kBackupNameMaxBytes = 200;

enum class BackupFileError { no_folder, bad_name, not_written };

struct BackupFailure {
  BackupFileError code;
  std::string detail;
};

// "qorvana-….qvk" with no path separator, no "..", no control character.
bool plain_backup_name(std::string_view name);

class BackupFolder {
 public:
  explicit BackupFolder(std::filesystem::path data_folder);

  // The kept folder; nothing before the first choice.
  std::optional<std::filesystem::path> chosen() const;
  // Keeps `folder` (an absolute path to an existing folder) for later runs.
  std::optional<BackupFailure> choose(const std::filesystem::path& folder) const;
  // Replaces the file `name` in the chosen folder with `text`, whole.
  std::optional<BackupFailure> write(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path data_folder_;
};

}  // namespace qv::host
