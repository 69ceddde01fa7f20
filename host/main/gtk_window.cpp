// The page sees only the internal origin: its files come from memory through
// a scheme registered as secure, each with the content policy; every
// navigation elsewhere is refused, and a click on an https: or mailto: link
// goes to open_url (the same checks as a call from the page). The bridge's
// object is placed in the top frame of the internal origin only.
#include "host/main/gtk_window.h"

#include <libsoup/soup.h>

#include <string>

#include "engine/base/canonical.h"
#include "host/main/downloads.h"
#include "host/main/ui_files.h"

namespace qv::host {
namespace {

// The internal origin's index page, which open() loads.
const std::string kIndexUri = std::string(kInternalOrigin) + "/index.html";
// Blobs the page makes start with "blob:", its origin and a slash; only these count as the page's
// own in on_decide_policy.
const std::string kBlobPrefix = "blob:" + std::string(kInternalOrigin) + "/";

// A reply the page waits for, answered later on this thread.
struct PendingReply {
  // Both pointers hold a reference taken in hold and dropped once the answer is returned, so they
  // stay valid while a command runs on the pool.
  WebKitScriptMessageReply* reply;
  JSCContext* context;
};

// Takes a reference on the reply and on the message's JavaScript context, so both outlive the
// signal handler until the answer comes.
PendingReply hold(JSCValue* message, WebKitScriptMessageReply* reply) {
  return {webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
}

// The closure returns the answer as a JavaScript string to the call waiting on the page, then
// drops both references from hold, so it is meant to run once.
Bridge::Reply answer_to(PendingReply pending) {
  return [pending](std::string answer) {
    JSCValue* value = jsc_value_new_string(pending.context, answer.c_str());
    webkit_script_message_reply_return_value(pending.reply, value);
    g_object_unref(value);
    webkit_script_message_reply_unref(pending.reply);
    g_object_unref(pending.context);
  };
}

// A message that is not a JavaScript string becomes empty text.
std::string text_of(JSCValue* message) {
  if (!jsc_value_is_string(message)) return {};
  gchar* text = jsc_value_to_string(message);
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

// Empty while the view has no URI yet, e.g. before open() loads the index.
std::string_view page_uri(WebKitWebView* view) {
  const gchar* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

bool leaves_for_outside(const std::string& uri) { return uri.starts_with("https:") || uri.starts_with("mailto:"); }

}  // namespace

// The context and content manager are made first because the view takes both when it is built;
// both register `this` with their signals.
GtkDesktopWindow::GtkDesktopWindow(embed::FileSet files, Bridge& bridge, CommandTable& commands,
                                   WindowFolders folders)
    : files_(files), bridge_(bridge), commands_(commands), folders_(std::move(folders)) {
  WebKitWebContext* context = make_context(folders_.web_data);
  WebKitUserContentManager* content = make_content_manager();
  WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                       "website-policies", policies, nullptr));
  // The view holds its own references, so the ones from creation are dropped here.
  g_object_unref(policies);
  g_object_unref(content);
  g_object_unref(context);

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  // Script may not open windows by itself, and the developer tools are off.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);

  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_widget_set_name(GTK_WIDGET(window_), kWindowLabel);
  // GtkFolderChooser finds this window by its role to place its dialog over it.
  gtk_window_set_role(window_, kWindowLabel);
  gtk_window_set_title(window_, kWindowTitle);
  gtk_window_set_default_size(window_, kWindowWidth, kWindowHeight);
  GdkGeometry minimum{};
  minimum.min_width = kWindowMinWidth;
  minimum.min_height = kWindowMinHeight;
  gtk_window_set_geometry_hints(window_, nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
}

// Disconnects every handler registered with `this` before destroying the window, and the quit
// handler as well, so destroying here neither calls back into this object nor stops the main loop.
GtkDesktopWindow::~GtkDesktopWindow() {
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_context(view_), this);
  g_signal_handlers_disconnect_by_func(window_, reinterpret_cast<gpointer>(gtk_main_quit), nullptr);
  gtk_widget_destroy(GTK_WIDGET(window_));
}

void GtkDesktopWindow::set_full_screen(bool on) {
  if (on)
    gtk_window_fullscreen(window_);
  else
    gtk_window_unfullscreen(window_);
}

void GtkDesktopWindow::open() {
  // The index is on the internal origin, so on_decide_policy lets it through and serve_file
  // answers it from the embedded files.
  webkit_web_view_load_uri(view_, kIndexUri.c_str());
  gtk_widget_show_all(GTK_WIDGET(window_));
}

WebKitWebContext* GtkDesktopWindow::make_context(const std::filesystem::path& web_data) {
  // The cache sits below the storage: a web_data of ".../Qorvana/webview" puts it in
  // ".../Qorvana/webview/cache".
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", web_data.c_str(), "base-cache-directory", (web_data / "cache").c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  const std::string scheme(kScheme);
  // Every request on the scheme goes to serve_file, with this window as its user data.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve_file, this, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), scheme.c_str());
  g_signal_connect(context, "download-started", G_CALLBACK(on_download), this);
  return context;
}

WebKitUserContentManager* GtkDesktopWindow::make_content_manager() {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Matches every page of the internal origin; the bridge script goes only into a top frame whose
  // URL fits, at document start, before the page's own scripts.
  const std::string origin_pattern = std::string(kInternalOrigin) + "/*";
  const gchar* allow[] = {origin_pattern.c_str(), nullptr};
  const std::string script = bridge_.page_script();
  WebKitUserScript* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, user_script);
  webkit_user_script_unref(user_script);
  // Each channel gets a handler that can answer, and the signal detail after "::" routes only that
  // channel's messages to its callback.
  for (auto [channel, handler] : {std::pair{Bridge::kCommandChannel, G_CALLBACK(on_command)},
                                  std::pair{Bridge::kStoreChannel, G_CALLBACK(on_store)}}) {
    webkit_user_content_manager_register_script_message_handler_with_reply(content, channel, nullptr);
    const std::string signal = std::string("script-message-with-reply-received::") + channel;
    g_signal_connect(content, signal.c_str(), handler, this);
  }
  return content;
}

void GtkDesktopWindow::serve_file(WebKitURISchemeRequest* request, gpointer self) {
  auto* window = static_cast<GtkDesktopWindow*>(self);
  // A URI off the internal origin is refused even when its path names an embedded file.
  const embed::File* file = on_internal_origin(webkit_uri_scheme_request_get_uri(request))
                                ? ui_file(window->files_, webkit_uri_scheme_request_get_path(request))
                                : nullptr;
  if (!file) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const std::string type(file->content_type);
  // With no free function the stream reads the embedded bytes in place, copying nothing.
  GInputStream* bytes = g_memory_input_stream_new_from_data(file->bytes.data(), static_cast<gssize>(file->bytes.size()), nullptr);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(bytes, static_cast<gint64>(file->bytes.size()));
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  // Every served file carries the content policy; nosniff holds WebKit to the declared type, and
  // no-store keeps the files out of the cache.
  soup_message_headers_append(headers, "Content-Security-Policy", std::string(kContentPolicy).c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(bytes);
}

// Returns TRUE when it has decided itself, and FALSE to leave the decision to WebKit's default.
gboolean GtkDesktopWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                            WebKitPolicyDecisionType type, gpointer self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // The page's own blobs are files it hands out (backups, exports): saved,
    // never shown in place of the page.
    const gchar* uri = webkit_uri_request_get_uri(
        webkit_response_policy_decision_get_request(WEBKIT_RESPONSE_POLICY_DECISION(decision)));
    // Any other response, including the internal origin's own files, takes the default.
    if (!uri || !std::string_view(uri).starts_with(kBlobPrefix)) return FALSE;
    webkit_policy_decision_download(decision);
    return TRUE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A new-window request is never allowed, not even for the internal origin.
  const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  // Our own pages, and our own blobs (downloads the page makes).
  if (!new_window && (on_internal_origin(uri) || uri.starts_with(kBlobPrefix))) return FALSE;
  // Only a clicked link or a new-window request is sent outside; a script that sets the location
  // to an https: page is just ignored.
  const bool clicked = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  if ((clicked || new_window) && leaves_for_outside(uri)) static_cast<GtkDesktopWindow*>(self)->send_to_open_url(uri.c_str());
  // Everything that reaches here is ignored, so the view stays on its page whether or not open_url
  // was asked.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void GtkDesktopWindow::send_to_open_url(const char* uri) {
  std::string args = "{\"url\":";
  appendJsonString(args, uri);
  args += '}';
  // Nobody on the page waits for this answer; a refusal just opens nothing.
  commands_.invoke("open_url", args, [](Answer) {});
}

gboolean GtkDesktopWindow::on_command(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                      gpointer self) {
  auto* window = static_cast<GtkDesktopWindow*>(self);
  // The reply is held before the bridge is called, because the answer may come later on this
  // thread after a command runs on the pool.
  window->bridge_.command(text_of(message), page_uri(window->view_), answer_to(hold(message, reply)));
  return TRUE;
}

gboolean GtkDesktopWindow::on_store(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                    gpointer self) {
  auto* window = static_cast<GtkDesktopWindow*>(self);
  window->bridge_.store(text_of(message), page_uri(window->view_), answer_to(hold(message, reply)));
  return TRUE;
}

void GtkDesktopWindow::on_download(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  // On its own this keeps a download from writing over a file; on_download_destination also picks
  // a free name.
  webkit_download_set_allow_overwrite(download, FALSE);
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_download_destination), self);
}

// A null suggestion becomes empty text, which safe_name turns into "download"; if "report.pdf"
// already exists, the next one is saved as "report (2).pdf".
gboolean GtkDesktopWindow::on_download_destination(WebKitDownload* download, gchar* suggested, gpointer self) {
  const std::filesystem::path& folder = static_cast<GtkDesktopWindow*>(self)->folders_.downloads;
  std::error_code ignored;
  // Errors are ignored, and the destination is set in the folder even if it could not be made.
  std::filesystem::create_directories(folder, ignored);
  gchar* uri = g_filename_to_uri(download_path(folder, suggested ? suggested : "").c_str(), nullptr, nullptr);
  // If the path cannot be turned into a file URI, no destination is set.
  if (uri) webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

}  // namespace qv::host
