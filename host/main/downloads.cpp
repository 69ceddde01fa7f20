#include "host/main/downloads.h"

#include <string>

namespace qv::host {
namespace {

// The last part of the name, without separators, control characters or
// leading dots (no hidden files, no "..").
std::string safe_name(std::string_view suggested) {
  if (auto slash = suggested.find_last_of("/\\"); slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (char c : suggested)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
  name.erase(0, name.find_first_not_of(". "));
  return name.empty() ? "download" : name;
}

}  // namespace

std::filesystem::path download_path(const std::filesystem::path& folder, std::string_view suggested) {
  const std::filesystem::path name = safe_name(suggested);
  std::filesystem::path path = folder / name;
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
  }
  return path;
}

}  // namespace qv::host
