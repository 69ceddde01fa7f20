// Opens an address in the desktop's own program for it (browser, mail),
// without waiting for that program. One implementation per platform.
#pragma once

#include <optional>
#include <string>

namespace qv::host {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // The system's text when the program could not be started.
  virtual std::optional<std::string> launch(const std::string& url) = 0;
};

}  // namespace qv::host
