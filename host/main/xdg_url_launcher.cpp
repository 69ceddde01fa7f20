// No shell sees the address: it is one argv entry. GLib reaps the child
// through an intermediate process, so nothing waits and no zombie stays.
#include "host/main/xdg_url_launcher.h"

#include <glib.h>

namespace qv::host {

std::optional<std::string> XdgUrlLauncher::launch(const std::string& url) {
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(url.c_str()), nullptr};
  GError* error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                              G_SPAWN_STDERR_TO_DEV_NULL | G_SPAWN_STDIN_FROM_DEV_NULL);
  if (g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, nullptr, &error)) return std::nullopt;
  std::string text = error->message;
  g_error_free(error);
  return text;
}

}  // namespace qv::host
