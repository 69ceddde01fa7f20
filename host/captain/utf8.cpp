// UTF-8 decoding for untrusted bytes. The replacement rule is the one of the
// WHATWG decoder (one U+FFFD per maximal invalid subpart), so what the hub
// sees in a request is what a browser would show for the same bytes.
#include "host/captain/utf8.h"

#include <cstdint>

namespace qv::captain {
namespace {

struct Lead {
  int continuations;     // -1: not a lead byte
  unsigned char lo, hi;  // allowed range of the first continuation byte
};

Lead lead_of(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return {1, 0x80, 0xBF};
  if (c == 0xE0) return {2, 0xA0, 0xBF};
  if (c == 0xED) return {2, 0x80, 0x9F};  // no surrogates
  if (c >= 0xE1 && c <= 0xEF) return {2, 0x80, 0xBF};
  if (c == 0xF0) return {3, 0x90, 0xBF};
  if (c >= 0xF1 && c <= 0xF3) return {3, 0x80, 0xBF};
  if (c == 0xF4) return {3, 0x80, 0x8F};  // nothing above U+10FFFF
  return {-1, 0, 0};
}

// Length of the valid sequence at `pos`, or of its maximal invalid subpart
// (at least 1) with `valid` false.
std::size_t scan(std::string_view s, std::size_t pos, bool& valid) {
  const auto c = static_cast<unsigned char>(s[pos]);
  valid = true;
  if (c < 0x80) return 1;
  Lead lead = lead_of(c);
  if (lead.continuations < 0) {
    valid = false;
    return 1;
  }
  std::size_t end = pos + 1;
  unsigned char lo = lead.lo, hi = lead.hi;
  for (int k = 0; k < lead.continuations; ++k) {
    if (end >= s.size()) {
      valid = false;
      break;
    }
    const auto b = static_cast<unsigned char>(s[end]);
    if (b < lo || b > hi) {
      valid = false;
      break;
    }
    ++end;
    lo = 0x80;
    hi = 0xBF;
  }
  return end - pos;
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    bool valid = false;
    std::size_t n = scan(bytes, pos, valid);
    if (valid)
      out.append(bytes.substr(pos, n));
    else
      out.append("\xEF\xBF\xBD");
    pos += n;
  }
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    bool valid = false;
    pos += scan(bytes, pos, valid);
    if (!valid) return false;
  }
  return true;
}

char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto c = static_cast<unsigned char>(text[pos]);
  int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  char32_t cp = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
  ++pos;
  for (; more > 0 && pos < text.size(); --more, ++pos)
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos]) & 0x3F);
  return cp;
}

bool is_unicode_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

}  // namespace qv::captain
