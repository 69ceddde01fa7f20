// qorvana: the desktop program. With a display it opens the window; without
// one it serves the same user interface to a browser on this PC at the
// address it prints.
//
//   qorvana [--port N]   N: the loopback port without a display (default 4780,
//                        or QORVANA_PORT)
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/main/desktop_host.h"
#include "host/main/gtk_folder_chooser.h"
#include "host/main/loopback_server.h"
#include "host/main/xdg_url_launcher.h"
#include "web_files.h"

namespace {

// Used without a display unless QORVANA_PORT or --port gives another port.
constexpr std::uint16_t kDefaultPort = 4780;

// A display counts only when one of the two variables is set and non-empty.
bool has_display() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// Only a whole decimal number up to 65535 passes. "4780" gives 4780, while "", "47x" and "70000"
// give nothing. "0" passes and means any free port.
std::optional<std::uint16_t> port_from(std::string_view text) {
  char* end = nullptr;
  const std::string copy(text);
  const unsigned long port = std::strtoul(copy.c_str(), &end, 10);
  if (copy.empty() || *end != '\0' || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

// Once serving starts, this blocks in the GLib main loop for the rest of the process. It returns 1
// only when the server could not start.
int serve_without_display(std::uint16_t port) {
  const auto served = qv::host::serve_on_loopback(qv::embed::web_files(), port);
  if (!served.ok()) {
    std::cerr << "error while running Qorvana: " << served.rejection() << std::endl;
    return 1;
  }
  std::cout << "Qorvana: " << served.value() << std::endl;
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
  return 0;
}

// Reads the program's folder through /proc/self/exe, and falls back to the working folder when
// that link cannot be read.
std::filesystem::path program_folder() {
  std::error_code failed;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::uint16_t> port = kDefaultPort;
  // The sources are applied in order: default, then QORVANA_PORT, then --port. A later valid value
  // replaces an earlier one, including an invalid one. For example, QORVANA_PORT=abc with --port
  // 5000 runs on 5000.
  if (const char* env = std::getenv("QORVANA_PORT")) port = port_from(env);
  if (argc == 3 && std::string_view(argv[1]) == "--port") port = port_from(argv[2]);
  // An unusable port, or an argument count other than none or two, exits with code 2 before
  // anything starts.
  if (!port || (argc != 1 && argc != 3)) {
    std::cerr << "usage: qorvana [--port N]\n";
    return 2;
  }
  // Without a display, GTK is never initialised.
  if (!has_display()) return serve_without_display(*port);

  if (!gtk_init_check(&argc, &argv)) {
    std::cerr << "error while running Qorvana" << std::endl;
    return 1;
  }
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // The Downloads folder is passed only when GLib knows one.
  const auto folders = qv::host::linux_folders(qv::host::process_environment, program_folder(),
                                               downloads ? std::optional<std::filesystem::path>(downloads) : std::nullopt);
  qv::host::XdgUrlLauncher launcher;
  qv::host::GtkFolderChooser chooser;
  // launcher and chooser are declared before the host, so they are destroyed after it, once
  // gtk_main has returned.
  qv::host::DesktopHost host(qv::embed::web_files(), folders, launcher, chooser);
  host.window().open();
  gtk_main();
  return 0;
}
