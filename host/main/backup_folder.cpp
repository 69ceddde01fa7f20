/*
 * Keeps the chosen backup folder as the text of one file in the data folder, and writes backup
 * files into that folder; both writes go through write_atomically. write reads the choice again on
 * every call, so it always uses the latest choose without any state held in memory.
 */
#include "host/main/backup_folder.h"

#include <fstream>
#include <iterator>

#include "host/main/atomic_file.h"

namespace qv::host {
namespace {

constexpr const char* kChoiceFile = "backup-folder";

BackupFailure from(const WriteFailure& failure) {
  return {failure.code == WriteError::no_folder ? BackupFileError::no_folder : BackupFileError::not_written,
          failure.detail};
}

}  // namespace

bool plain_backup_name(std::string_view name) {
  // "qorvana-x.qvk" passes; "qorvana-../x.qvk" fails on "..", and a tab or "/" anywhere fails;
  // bytes from 0x80 up pass, so non-ASCII names are allowed.
  if (name.size() > kBackupNameMaxBytes || !name.starts_with("qorvana-") || !name.ends_with(".qvk")) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

BackupFolder::BackupFolder(std::filesystem::path data_folder) : data_folder_(std::move(data_folder)) {}

std::optional<std::filesystem::path> BackupFolder::chosen() const {
  std::ifstream file(data_folder_ / kChoiceFile, std::ios::binary);
  // A missing or unreadable file reads as no text, which is not an absolute path, so the answer is
  // nothing.
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::filesystem::path folder(text);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

std::optional<BackupFailure> BackupFolder::choose(const std::filesystem::path& folder) const {
  std::error_code failed;
  if (!folder.is_absolute() || !std::filesystem::is_directory(folder, failed))
    return BackupFailure{BackupFileError::no_folder, folder.string()};
  // Its error is not checked here: if the data folder is still missing, write_atomically fails,
  // and its detail is reported as not_written.
  std::filesystem::create_directories(data_folder_, failed);
  if (auto not_kept = write_atomically(data_folder_, kChoiceFile, folder.string()))
    return BackupFailure{BackupFileError::not_written, not_kept->detail};
  return std::nullopt;
}

std::optional<BackupFailure> BackupFolder::write(std::string_view name, std::string_view text) const {
  if (!plain_backup_name(name)) return BackupFailure{BackupFileError::bad_name, std::string(name)};
  const auto folder = chosen();
  if (!folder) return BackupFailure{BackupFileError::no_folder, {}};
  // from keeps no_folder apart, for example when the kept folder was removed after it was chosen.
  if (auto failure = write_atomically(*folder, std::string(name), text)) return from(*failure);
  return std::nullopt;
}

}  // namespace qv::host
