// open_url: only https:// and mailto: addresses, without a double quote and
// at most 4000 bytes, reach the desktop's URL handler; anything else is
// "blocked" before any program starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/main/command_table.h"
#include "host/main/url_launcher.h"

namespace qv::host {

inline constexpr std::size_t kUrlMaxBytes = 4000;

bool url_allowed(std::string_view url);

// null, "blocked", or the system's text.
Answer open_url(const std::string& url, UrlLauncher& launcher);

}  // namespace qv::host
