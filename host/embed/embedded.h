// Files built into the executable: what qorvana_embed_directory() generates
// from a folder, and the lookup by path that the servers of those files use.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace qv::embed {

struct File {
  std::string_view path;          // relative to the embedded folder, "/"-separated
  std::string_view content_type;  // chosen from the file name's extension
  std::string_view bytes;
};

// One embedded folder's files, sorted by path.
using FileSet = std::span<const File>;

inline const File* find(FileSet files, std::string_view path) {
  auto it = std::lower_bound(files.begin(), files.end(), path,
                             [](const File& f, std::string_view p) { return f.path < p; });
  return it != files.end() && it->path == path ? &*it : nullptr;
}

}  // namespace qv::embed
