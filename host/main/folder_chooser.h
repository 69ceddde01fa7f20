// Asks the person at the PC for a folder with the desktop's own chooser.
// One implementation per platform.
#pragma once

#include <filesystem>
#include <optional>

namespace qv::host {

class FolderChooser {
 public:
  virtual ~FolderChooser() = default;
  // The chosen folder; nothing when the person cancels.
  virtual std::optional<std::filesystem::path> choose_folder() = 0;
};

}  // namespace qv::host
