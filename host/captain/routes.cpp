// The route table of the hub. Only the files a browser member can use are
// served; the others (guides, readers of local files, camera decoders) need
// the desktop window and are "not found" here. Paths are case-sensitive.
#include "host/captain/routes.h"

#include "host/captain/request_head.h"

namespace qv::captain {
namespace {

struct Route {
  std::string_view path, file;
};

constexpr Route kRoutes[] = {
    {"/", "index.html"},
    {"/index.html", "index.html"},
    {"/app.js", "app.js"},
    {"/store-worker.js", "store-worker.js"},
    {"/sqlite3.wasm", "sqlite3.wasm"},
    {"/mark.webp", "mark.webp"},
    {"/fonts/almarai-arabic-400.woff2", "fonts/almarai-arabic-400.woff2"},
    {"/fonts/almarai-arabic-700.woff2", "fonts/almarai-arabic-700.woff2"},
    {"/fonts/almarai-arabic-800.woff2", "fonts/almarai-arabic-800.woff2"},
    {"/fonts/almarai-latin-400.woff2", "fonts/almarai-latin-400.woff2"},
    {"/fonts/almarai-latin-700.woff2", "fonts/almarai-latin-700.woff2"},
    {"/fonts/almarai-latin-800.woff2", "fonts/almarai-latin-800.woff2"},
    {"/version.json", "version.json"},
};

std::string head(std::string_view status, std::string_view type, std::size_t length) {
  std::string out = "HTTP/1.1 ";
  out.append(status).append("\r\nContent-Type: ").append(type);
  out.append("\r\nContent-Length: ").append(std::to_string(length));
  out.append("\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n");
  return out;
}

}  // namespace

FileAnswer answer_file_request(std::string_view path, embed::FileSet files) {
  const std::string_view route_path = without_query(path);
  for (const Route& route : kRoutes) {
    if (route.path != route_path) continue;
    if (const embed::File* file = embed::find(files, route.file))
      return {head("200 OK", file->content_type, file->bytes.size()), file->bytes};
    break;
  }
  constexpr std::string_view kNotFound = "not found";
  return {head("404 Not Found", "text/plain", kNotFound.size()), kNotFound};
}

}  // namespace qv::captain
