// The window on Linux: GTK 3 and WebKitGTK.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>

#include "host/embed/embedded.h"
#include "host/main/bridge.h"
#include "host/main/command_table.h"
#include "host/main/desktop_window.h"

namespace qv::host {

// The window's two folders, e.g. the data folder's "webview" and the desktop's download folder.
struct WindowFolders {
  std::filesystem::path web_data;   // the web view's own storage (key-value, IndexedDB)
  std::filesystem::path downloads;  // where the page's downloads are saved
};

// Owns the top-level GTK window and its web view. The bridge and the command table are held by
// reference and must outlive it, and copying is deleted because the GLib callbacks carry this
// object's address.
class GtkDesktopWindow final : public DesktopWindow {
 public:
  // gtk_init must have succeeded. `commands` takes the links sent to open_url.
  GtkDesktopWindow(embed::FileSet files, Bridge& bridge, CommandTable& commands, WindowFolders folders);
  ~GtkDesktopWindow() override;
  GtkDesktopWindow(const GtkDesktopWindow&) = delete;
  GtkDesktopWindow& operator=(const GtkDesktopWindow&) = delete;

  void open() override;
  void set_full_screen(bool on) override;

  // Borrowed pointers, valid until the destructor destroys the GTK window.
  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }

 private:
  // GLib and WebKit callbacks, each registered with this object's address as `self`, which it
  // casts back.
  static void serve_file(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
  static gboolean on_command(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*, gpointer self);
  static gboolean on_store(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*, gpointer self);
  static void on_download(WebKitWebContext*, WebKitDownload*, gpointer self);
  static gboolean on_download_destination(WebKitDownload*, gchar* suggested, gpointer self);

  WebKitWebContext* make_context(const std::filesystem::path& web_data);
  WebKitUserContentManager* make_content_manager();
  void send_to_open_url(const char* uri);

  // Looked up by serve_file for every request on the internal scheme.
  embed::FileSet files_;
  Bridge& bridge_;
  CommandTable& commands_;
  WindowFolders folders_;
  // Both are set in the constructor and never reassigned, so they are non-null for the object's
  // whole life.
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

}  // namespace qv::host
