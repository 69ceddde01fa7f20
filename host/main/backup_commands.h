// The automatic backup's commands: choose the folder (the desktop's own
// chooser), tell which folder is kept, and write the day's backup file into
// it. The page never names a folder: the chooser's answer is the only way
// one is kept.
//
//   choose_backup_folder  {}            the chosen folder as text, or null
//                                        when the person cancels
//   backup_folder         {}            the kept folder as text, or null
//   write_backup          {name, text}  null; runs on a worker, since a big
//                                        log takes a while to reach the disk
#pragma once

#include <string>
#include <vector>

#include "host/main/backup_folder.h"
#include "host/main/command_table.h"
#include "host/main/folder_chooser.h"

namespace qv::host {

std::vector<Command> backup_commands(const BackupFolder& backups, FolderChooser& chooser);

// The one plain text a failed backup command rejects with.
std::string backup_rejection_text(const BackupFailure& failure);

}  // namespace qv::host
