/*
 * Checks each URL the page asks to open before the launcher sees it, and turns the launcher's
 * failure text into a rejection.
 */
#include "host/main/open_url.h"

namespace qv::host {

bool url_allowed(std::string_view url) {
  const bool scheme = url.starts_with("https://") || url.starts_with("mailto:");
  return scheme && url.size() <= kUrlMaxBytes && url.find('"') == std::string_view::npos;
}

Answer open_url(const std::string& url, UrlLauncher& launcher) {
  if (!url_allowed(url)) return Rejection{"blocked"};
  if (auto failure = launcher.launch(url)) return Rejection{*failure};
  return std::string("null");
}

}  // namespace qv::host
