#include "host/main/desktop_host.h"

#include "host/main/host_commands.h"

namespace qv::host {

DesktopHost::DesktopHost(embed::FileSet files, const HostFolders& folders, UrlLauncher& launcher)
    : captain_(captain::make_captain_commands(files)),
      commands_(host_commands(launcher, *captain_), main_thread_, pool_),
      store_(folders.data),
      bridge_(commands_, store_, main_thread_),
      window_(files, bridge_, commands_, {folders.data / "webview", folders.downloads}) {}

}  // namespace qv::host
