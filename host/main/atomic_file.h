// Writing a file so that a reader, a crash or a power cut finds either the
// old file whole or the new one whole, never a mix: the bytes go to a
// temporary file beside it, reach the disk, take the old name in one
// rename, and the folder's new entry reaches the disk too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::host {

enum class WriteError { no_folder, not_written };

struct WriteFailure {
  WriteError code;
  std::string detail;  // the step that failed and the system's text
};

// `name` must be a plain file name in `folder` (the caller checks it). A
// failure removes the temporary file; only a writer killed half way leaves
// its hidden ".NAME.….part" behind, never the name itself half written.
std::optional<WriteFailure> write_atomically(const std::filesystem::path& folder, const std::string& name,
                                             std::string_view bytes);

}  // namespace qv::host
