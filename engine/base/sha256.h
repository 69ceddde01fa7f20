// SHA-256 of the UTF-8 bytes of a text, as 64 lower-case hex digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

using Digest = std::array<uint8_t, 32>;

std::string sha256Hex(std::string_view bytes);

// The engine's own implementation, which also runs as WebAssembly. Natively
// sha256Hex may use OpenSSL instead; the tests hold the two to the same bytes.
Digest sha256Portable(std::string_view bytes);
Digest sha256(std::string_view bytes);

// The digest of `head` followed by `tail`, without joining them first: an
// event's hash covers its text with the hash member cut out of the middle.
Digest sha256Portable(std::string_view head, std::string_view tail);
Digest sha256(std::string_view head, std::string_view tail);

std::string toHex(const Digest& digest);

// HMAC-SHA-256 (RFC 2104) and PBKDF2-HMAC-SHA-256 (RFC 8018) of one 32-byte
// block, on the portable code: a phone on plain http gets the same bytes.
Digest hmacSha256(std::string_view key, std::string_view message);
Digest pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations);

}  // namespace qv
