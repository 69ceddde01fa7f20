// The hub's file answers: its fixed route table and the exact bytes of the
// response head. Bodies are the embedded user-interface files, never copied.
#pragma once

#include <string>
#include <string_view>

#include "host/embed/embedded.h"

namespace qv::captain {

struct FileAnswer {
  std::string head;       // status line and headers, ending with the blank line
  std::string_view body;  // into the embedded files, or the static "not found"
};

// The answer for a request path (its query, if any, is ignored). A route
// whose file is not embedded is answered as not found.
FileAnswer answer_file_request(std::string_view path, embed::FileSet files);

}  // namespace qv::captain
