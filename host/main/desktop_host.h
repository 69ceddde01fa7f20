// The program with its window: the captain's commands, the backup folder,
// the command table, the worker pool, the store's thread, the bridge and the
// window, in the order they depend on each other (and so are taken down in
// reverse).
#pragma once

#include <memory>

#include "host/captain/commands.h"
#include "host/embed/embedded.h"
#include "host/main/backup_folder.h"
#include "host/main/bridge.h"
#include "host/main/command_table.h"
#include "host/main/folder_chooser.h"
#include "host/main/folders.h"
#include "host/main/glib_main_thread.h"
#include "host/main/gtk_window.h"
#include "host/main/store_thread.h"
#include "host/main/url_launcher.h"
#include "host/main/worker_pool.h"

namespace qv::host {

inline constexpr unsigned kBackgroundWorkers = 2;

class DesktopHost {
 public:
  // gtk_init must have succeeded.
  DesktopHost(embed::FileSet files, const HostFolders& folders, UrlLauncher& launcher, FolderChooser& chooser);

  GtkDesktopWindow& window() { return window_; }

 private:
  std::unique_ptr<captain::CaptainCommands> captain_;
  BackupFolder backups_;
  GlibMainThread main_thread_;
  WorkerPool pool_{kBackgroundWorkers};
  CommandTable commands_;
  StoreThread store_;
  Bridge bridge_;
  GtkDesktopWindow window_;
};

}  // namespace qv::host
