/*
 * Builds the three backup commands as command-table entries whose handlers call one BackupFolder
 * and one FolderChooser, both captured by reference, so both must outlive the returned list. Every
 * BackupFailure becomes a Rejection through backup_rejection_text, and every success answers with
 * JSON text: a quoted path or null.
 */
#include "host/main/backup_commands.h"

#include "engine/base/canonical.h"

namespace qv::host {
namespace {

using enum ArgumentKind;
using enum Runs;

std::string folder_json(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return "null";
  std::string json;
  appendJsonString(json, folder->string());
  return json;
}

}  // namespace

std::string backup_rejection_text(const BackupFailure& failure) {
  std::string text;
  switch (failure.code) {
    case BackupFileError::no_folder: text = "فولدر النسخ مش موجود — the backup folder is not there"; break;
    case BackupFileError::bad_name: text = "ده مش اسم ملف نسخة — not a backup file name"; break;
    case BackupFileError::not_written: text = "النسخة ما اتكتبتش — the backup was not written"; break;
  }
  // The detail follows after ": " only when there is one, so a no_folder failure without a detail
  // gives just the line above.
  return failure.detail.empty() ? text : text + ": " + failure.detail;
}

std::vector<Command> backup_commands(const BackupFolder& backups, FolderChooser& chooser) {
  std::vector<Command> commands;
  commands.push_back({"choose_backup_folder", {}, at_once, [&backups, &chooser](const Json&) -> Answer {
                        const auto folder = chooser.choose_folder();
                        // Cancelling the chooser is a success with null, not a rejection.
                        if (!folder) return std::string("null");
                        if (auto failure = backups.choose(*folder)) return Rejection{backup_rejection_text(*failure)};
                        return folder_json(folder);
                      }});
  commands.push_back({"backup_folder", {}, at_once,
                      [&backups](const Json&) -> Answer { return folder_json(backups.chosen()); }});
  commands.push_back({"write_backup", {{"name", text}, {"text", text}}, background_worker,
                      [&backups](const Json& args) -> Answer {
                        // Both members are read without a presence check; the {name, text} list
                        // declared with the command names them.
                        if (auto failure = backups.write(jsonText(*member(args, "name")), jsonText(*member(args, "text"))))
                          return Rejection{backup_rejection_text(*failure)};
                        return std::string("null");
                      }});
  return commands;
}

}  // namespace qv::host
