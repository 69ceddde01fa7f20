// The desktop program as it starts (same folders, same window, same page)
// with its page driven by a browser test: every line on stdin is the body
// of an async function run in the page, and its answer comes back as one
// line of JSON on stdout ("threw: MESSAGE" when it threw). The program
// itself has no such door; only tests link this.
#include <gtk/gtk.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "host/main/desktop_host.h"
#include "host/main/folders.h"
#include "host/main/gtk_folder_chooser.h"
#include "host/main/tests/fakes.h"
#include "web_files.h"

namespace {

qv::host::DesktopHost* host = nullptr;

void answer(GObject* view, GAsyncResult* async, gpointer) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), async, &error);
  std::string text;
  if (value) {
    gchar* json = jsc_value_to_string(value);
    text = json;
    g_free(json);
    g_object_unref(value);
  } else {
    text = std::string("\"failed: ") + error->message + "\"";
    g_error_free(error);
  }
  std::cout << text << std::endl;
}

gboolean on_line(GIOChannel* in, GIOCondition, gpointer) {
  gchar* line = nullptr;
  gsize length = 0;
  if (g_io_channel_read_line(in, &line, &length, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }
  const std::string wrapped = std::string("try { return JSON.stringify(await (async () => { ") + line +
                              " })() ?? null); } catch (e) { return JSON.stringify('threw: ' + String(e?.message ?? e)); }";
  g_free(line);
  webkit_web_view_call_async_javascript_function(host->window().view(), wrapped.c_str(), -1, nullptr, nullptr,
                                                 nullptr, nullptr, answer, nullptr);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) return 1;
  const auto folders = qv::host::linux_folders(qv::host::process_environment, std::filesystem::current_path(), std::nullopt);
  qv::host::RecordingLauncher launcher;
  qv::host::GtkFolderChooser chooser;
  qv::host::DesktopHost desktop(qv::embed::web_files(), folders, launcher, chooser);
  host = &desktop;
  webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(desktop.window().view()), FALSE);
  desktop.window().open();
  GIOChannel* in = g_io_channel_unix_new(STDIN_FILENO);
  g_io_add_watch(in, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_line, nullptr);
  gtk_main();
  return 0;
}
