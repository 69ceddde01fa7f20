// What the hub reads from the first bytes of a connection: whether it asks
// for a WebSocket, and the path (second word of the request). These are the
// raw rules every device's browser is served by, so they are kept exact and
// free of any HTTP parser's opinions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::captain {

inline constexpr std::size_t kRequestHeadMaxBytes = 4096;

struct RequestHead {
  bool upgrade = false;  // the lower-cased text contains "upgrade: websocket"
  std::string path;      // second whitespace-separated word, "/" when there is none
};

// Looks at no more than the first kRequestHeadMaxBytes bytes.
RequestHead read_request_head(std::string_view bytes);

// The blank line that ends a request's head has arrived.
bool request_head_complete(std::string_view bytes);

// The path up to its first "?".
std::string_view without_query(std::string_view path);

// The value of the first query piece that begins with `name` + "=", taken
// exactly as written (no percent-decoding); empty when there is none.
std::string_view query_value(std::string_view path, std::string_view name);

}  // namespace qv::captain
