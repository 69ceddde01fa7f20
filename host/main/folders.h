// The host's folders. On Linux: the data folder in the XDG data home
// (APPDATA's place), the capture folder in the XDG state home (ProgramData's
// place; it keeps an archive, so not the runtime folder, which is emptied at
// logout), the temporary folder from TMPDIR.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qv::host {

struct HostFolders {
  std::filesystem::path data;      // also holds the window's store database
  std::filesystem::path program;   // the folder of the running executable
  std::filesystem::path capture;
  std::filesystem::path temporary;
  std::filesystem::path downloads;  // where the page's downloads are saved
};

using Environment = std::function<std::optional<std::string>(const char* name)>;

std::optional<std::string> process_environment(const char* name);

// `downloads` is the desktop's own download folder when it names one.
HostFolders linux_folders(const Environment& env, std::filesystem::path program,
                          std::optional<std::filesystem::path> downloads);

}  // namespace qv::host
