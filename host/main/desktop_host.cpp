/*
 * Builds the host's parts in the order they are declared in the header. The command table gets a
 * full-screen switch that reaches the window through `this`, and the bridge and the window are
 * then built over that table.
 */
#include "host/main/desktop_host.h"

#include "host/main/host_commands.h"

namespace qv::host {

DesktopHost::DesktopHost(embed::FileSet files, const HostFolders& folders, UrlLauncher& launcher,
                         FolderChooser& chooser)
    : captain_(captain::make_captain_commands(files)),
      backups_(folders.data),
      // Commands run only after the window below exists.
      commands_(host_commands(launcher, *captain_,
                              [this](std::string_view label, bool on) {
                                // Only the window labelled "main" exists, so any other label
                                // answers false, and set_fullscreen turns that into a rejection.
                                if (label != kWindowLabel) return false;
                                window_.set_full_screen(on);
                                return true;
                              },
                              backups_, chooser),
                main_thread_, pool_),
      store_(folders.data),
      bridge_(commands_, store_, main_thread_),
      window_(files, bridge_, commands_, {folders.data / "webview", folders.downloads}) {}

}  // namespace qv::host
