// Where a download from the page is saved: the suggested name made safe (a
// name only, never a path out of the folder) and never over an existing file.
#pragma once

#include <filesystem>
#include <string_view>

namespace qv::host {

std::filesystem::path download_path(const std::filesystem::path& folder, std::string_view suggested);

}  // namespace qv::host
