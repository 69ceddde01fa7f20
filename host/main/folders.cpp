// An XDG variable counts only when it holds an absolute path, as the XDG
// rules say; without it (and without HOME) the folder falls back to the
// temporary folder, as the data folder does without APPDATA.
#include "host/main/folders.h"

#include <cstdlib>

namespace qv::host {
namespace {

std::optional<std::filesystem::path> absolute_from(const Environment& env, const char* name) {
  auto value = env(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value);
}

std::filesystem::path xdg_home(const Environment& env, const char* name, const char* under_home,
                               const std::filesystem::path& temporary) {
  if (auto set = absolute_from(env, name)) return *set;
  if (auto home = absolute_from(env, "HOME")) return *home / under_home;
  return temporary;
}

}  // namespace

std::optional<std::string> process_environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

HostFolders linux_folders(const Environment& env, std::filesystem::path program,
                          std::optional<std::filesystem::path> downloads) {
  HostFolders folders;
  folders.temporary = absolute_from(env, "TMPDIR").value_or("/tmp");
  folders.data = xdg_home(env, "XDG_DATA_HOME", ".local/share", folders.temporary) / "Qorvana";
  folders.capture = xdg_home(env, "XDG_STATE_HOME", ".local/state", folders.temporary) / "Qorvana" / "mirror";
  folders.program = std::move(program);
  if (downloads) {
    folders.downloads = *downloads;
  } else if (auto home = absolute_from(env, "HOME")) {
    folders.downloads = *home / "Downloads";
  } else {
    folders.downloads = folders.temporary;
  }
  return folders;
}

}  // namespace qv::host
