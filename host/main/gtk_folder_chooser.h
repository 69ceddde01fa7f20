// The folder chooser on Linux: GTK's, over the window labelled "main".
#pragma once

#include "host/main/folder_chooser.h"

namespace qv::host {

class GtkFolderChooser final : public FolderChooser {
 public:
  std::optional<std::filesystem::path> choose_folder() override;
};

}  // namespace qv::host
