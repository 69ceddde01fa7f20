// The raw request rules of the hub. The request is decoded as UTF-8 with
// replacement, so the path compared against the route table is the same text
// a browser would show; the upgrade test folds ASCII letters only.
#include "host/captain/request_head.h"

#include "host/captain/utf8.h"

namespace qv::captain {
namespace {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The second word of `text` (valid UTF-8), or empty when there is none.
std::string_view second_word(std::string_view text) {
  int word = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    char32_t cp = next_code_point(text, pos);
    if (is_unicode_space(cp)) continue;
    std::size_t end = pos;
    while (end < text.size()) {
      std::size_t next = end;
      if (is_unicode_space(next_code_point(text, next))) break;
      end = next;
    }
    if (++word == 2) return text.substr(start, end - start);
    pos = end;
  }
  return {};
}

}  // namespace

RequestHead read_request_head(std::string_view bytes) {
  const std::string text = utf8_lossy(bytes.substr(0, kRequestHeadMaxBytes));
  RequestHead head;
  std::string_view word = second_word(text);
  head.path = word.empty() ? "/" : std::string(word);
  head.upgrade = ascii_lower(text).find("upgrade: websocket") != std::string::npos;
  return head;
}

bool request_head_complete(std::string_view bytes) {
  return bytes.find("\r\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos;
}

std::string_view without_query(std::string_view path) { return path.substr(0, path.find('?')); }

std::string_view query_value(std::string_view path, std::string_view name) {
  std::size_t question = path.find('?');
  if (question == std::string_view::npos) return {};
  std::string_view rest = path.substr(question + 1);
  for (;;) {
    std::size_t amp = rest.find('&');
    std::string_view piece = rest.substr(0, amp);
    if (piece.size() > name.size() && piece.starts_with(name) && piece[name.size()] == '=')
      return piece.substr(name.size() + 1);
    if (amp == std::string_view::npos) return {};
    rest = rest.substr(amp + 1);
  }
}

}  // namespace qv::captain
