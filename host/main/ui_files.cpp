/*
 * Resolves request paths to embedded files and recognises internal-origin addresses.
 */
#include "host/main/ui_files.h"

namespace qv::host {

const embed::File* ui_file(embed::FileSet files, std::string_view path) {
  path = path.substr(0, path.find_first_of("?#"));
  if (!path.starts_with('/')) return nullptr;
  path.remove_prefix(1);
  if (path.empty()) path = "index.html";
  return embed::find(files, path);
}

bool on_internal_origin(std::string_view uri) {
  return uri.starts_with(kInternalOrigin) && uri.substr(kInternalOrigin.size()).starts_with('/');
}

}  // namespace qv::host
