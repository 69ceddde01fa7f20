/*
 * Encodes bytes as base64, turning each three whole bytes into four digits, then pads one or two
 * leftover bytes with '='.
 */
#include "engine/base/base64.h"

#include <cstdint>

namespace qv {

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
  }
  size_t left = bytes.size() - i;
  if (left == 0) return out;
  // One leftover byte such as 0x4D gives "TQ==", and two leftover bytes give three digits and a
  // single '='.
  uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | (left == 2 ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0);
  out += kDigits[(n >> 18) & 63];
  out += kDigits[(n >> 12) & 63];
  out += left == 2 ? kDigits[(n >> 6) & 63] : '=';
  out += '=';
  return out;
}

}  // namespace qv
