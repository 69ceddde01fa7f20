// The Linux desktop's URL handler, xdg-open, started with an argument list.
#pragma once

#include "host/main/url_launcher.h"

namespace qv::host {

class XdgUrlLauncher final : public UrlLauncher {
 public:
  std::optional<std::string> launch(const std::string& url) override;
};

}  // namespace qv::host
