// libsoup's server runs in the GLib main loop the program runs anyway, and
// keeps slow clients from holding the loop up.
#include "host/main/loopback_server.h"

#include <libsoup/soup.h>

#include "host/main/ui_files.h"

namespace qv::host {
namespace {

// Serves every path. Only GET and HEAD look up an embedded file, and any other method falls into
// the not-found branch. The no-store and nosniff headers are added before that branch, so found
// and not-found answers both carry them. The page's content policy is set only on files actually
// served.
void answer(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer files) {
  const std::string_view method = soup_server_message_get_method(message);
  const embed::File* file =
      method == "GET" || method == "HEAD" ? ui_file(*static_cast<embed::FileSet*>(files), path) : nullptr;
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  if (!file) {
    soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
    // The body is a string literal, so SOUP_MEMORY_STATIC fits it; 9 is the length of "not found".
    soup_server_message_set_response(message, "text/plain", SOUP_MEMORY_STATIC, "not found", 9);
    return;
  }
  soup_message_headers_append(headers, "Content-Security-Policy", std::string(kContentPolicy).c_str());
  soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
  // Copied into a std::string to get a null-terminated pointer for libsoup.
  const std::string type(file->content_type);
  soup_server_message_set_response(message, type.c_str(), SOUP_MEMORY_STATIC, file->bytes.data(), file->bytes.size());
}

}  // namespace

captain::CommandResult<std::string> serve_on_loopback(embed::FileSet files, std::uint16_t port) {
  // Lives as long as the program: the loop serves until the process ends.
  SoupServer* server = soup_server_new(nullptr, nullptr);
  // The handler gets its own heap copy of the file set, and the lambda deletes it when libsoup
  // drops the handler. On the failure path below, that happens when the server is unreferenced.
  soup_server_add_handler(server, nullptr, answer, new embed::FileSet(files),
                          [](gpointer data) { delete static_cast<embed::FileSet*>(data); });
  GError* error = nullptr;
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, port);
  // The address is IPv4 loopback only, and no listen options are passed. A port of 0 lets the
  // system pick one.
  const bool listening = soup_server_listen(server, address, static_cast<SoupServerListenOptions>(0), &error);
  g_object_unref(address);
  g_object_unref(loopback);
  if (!listening) {
    // For example, a failure on port 4780 reads "port 4780: " followed by GLib's own message.
    std::string text = "port " + std::to_string(port) + ": " + error->message;
    g_error_free(error);
    g_object_unref(server);
    return captain::Rejection{text};
  }
  // After a successful listen the server reports its URIs. The first one carries the port actually
  // bound, which matters when 0 was asked.
  GSList* uris = soup_server_get_uris(server);
  gchar* text = g_uri_to_string(static_cast<GUri*>(uris->data));
  std::string served = text;
  g_free(text);
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  return served;
}

}  // namespace qv::host
