// The product's command table: every command the page may call, its
// arguments and where it runs. Commands of areas not built yet are listed
// with their arguments (a call is still checked) and reject with a clear
// text; none pretends to succeed.
#pragma once

#include <vector>

#include "host/captain/commands.h"
#include "host/main/backup_folder.h"
#include "host/main/command_table.h"
#include "host/main/desktop_window.h"
#include "host/main/folder_chooser.h"
#include "host/main/url_launcher.h"

namespace qv::host {

std::vector<Command> host_commands(UrlLauncher& launcher, captain::CaptainCommands& captain,
                                   FullScreenSwitch full_screen, const BackupFolder& backups, FolderChooser& chooser);

// The rejection of a command whose area is not built yet.
std::string not_available_text(std::string_view command);

}  // namespace qv::host
