// SHA-256 (FIPS 180-4). The portable implementation is the one the page runs
// as WebAssembly; natively OpenSSL is used when built with it, being faster
// on machines with SHA instructions. Both give the same digest.
#include "engine/base/sha256.h"

#include <algorithm>
#include <cstring>

#ifdef QORVANA_OPENSSL_SHA
#include <openssl/evp.h>
#endif

namespace qv {

namespace {

// The 64 round constants, one per round: round i of compress adds K[i].
constexpr uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Reads four bytes as one big-endian word, so bytes 01 02 03 04 give 0x01020304; the block is read
// and the digest written in this order.
inline uint32_t load32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// All 64 rounds unrolled over a 16-word schedule held in locals: as
// WebAssembly, a local array would live in linear memory.
void compress(uint32_t h[8], const uint8_t* block) {
  // The working copies of the eight state words; hh stands for the eighth because h already names
  // the state array.
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
  uint32_t w0 = load32(block), w1 = load32(block + 4), w2 = load32(block + 8), w3 = load32(block + 12),
           w4 = load32(block + 16), w5 = load32(block + 20), w6 = load32(block + 24), w7 = load32(block + 28),
           w8 = load32(block + 32), w9 = load32(block + 36), w10 = load32(block + 40), w11 = load32(block + 44),
           w12 = load32(block + 48), w13 = load32(block + 52), w14 = load32(block + 56), w15 = load32(block + 60);
#define QV_S0(x) (rotr(x, 7) ^ rotr(x, 18) ^ ((x) >> 3))
#define QV_S1(x) (rotr(x, 17) ^ rotr(x, 19) ^ ((x) >> 10))
// A round changes only d and h. Instead of shifting all eight variables along, each next call
// passes the same variables one place round, so the one just written as h plays a, and after eight
// calls the names are back in place.
#define QV_ROUND(a, b, c, d, e, f, g, h, k, w)                                      \
  {                                                                                 \
    uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k + w; \
    uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c)); \
    d += t1;                                                                        \
    h = t1 + t2;                                                                    \
  }
  // Rounds 0..15 read the block; later ones extend the schedule in place.
  {
    QV_ROUND(a, b, c, d, e, f, g, hh, K[0], w0) QV_ROUND(hh, a, b, c, d, e, f, g, K[1], w1)
    QV_ROUND(g, hh, a, b, c, d, e, f, K[2], w2) QV_ROUND(f, g, hh, a, b, c, d, e, K[3], w3)
    QV_ROUND(e, f, g, hh, a, b, c, d, K[4], w4) QV_ROUND(d, e, f, g, hh, a, b, c, K[5], w5)
    QV_ROUND(c, d, e, f, g, hh, a, b, K[6], w6) QV_ROUND(b, c, d, e, f, g, hh, a, K[7], w7)
    QV_ROUND(a, b, c, d, e, f, g, hh, K[8], w8) QV_ROUND(hh, a, b, c, d, e, f, g, K[9], w9)
    QV_ROUND(g, hh, a, b, c, d, e, f, K[10], w10) QV_ROUND(f, g, hh, a, b, c, d, e, K[11], w11)
    QV_ROUND(e, f, g, hh, a, b, c, d, K[12], w12) QV_ROUND(d, e, f, g, hh, a, b, c, K[13], w13)
    QV_ROUND(c, d, e, f, g, hh, a, b, K[14], w14) QV_ROUND(b, c, d, e, f, g, hh, a, K[15], w15)
  }
  // The body runs for i = 16, 32 and 48, each pass first replacing all 16 schedule words, then
  // doing 16 rounds: with the 16 above, 64 in all.
  for (int i = 16; i < 64; i += 16) {
    // Each line computes W[t] = S1(W[t-2]) + W[t-7] + S0(W[t-15]) + W[t-16] in the slot of
    // W[t-16]; here w14, w9, w1 and w0 hold those four words.
    w0 += QV_S1(w14) + w9 + QV_S0(w1);
    w1 += QV_S1(w15) + w10 + QV_S0(w2);
    // From here on the W[t-2] term is a word already replaced in this pass: w0 now holds W[i],
    // which is W[t-2] for t = i + 2.
    w2 += QV_S1(w0) + w11 + QV_S0(w3);
    w3 += QV_S1(w1) + w12 + QV_S0(w4);
    w4 += QV_S1(w2) + w13 + QV_S0(w5);
    w5 += QV_S1(w3) + w14 + QV_S0(w6);
    w6 += QV_S1(w4) + w15 + QV_S0(w7);
    w7 += QV_S1(w5) + w0 + QV_S0(w8);
    w8 += QV_S1(w6) + w1 + QV_S0(w9);
    w9 += QV_S1(w7) + w2 + QV_S0(w10);
    w10 += QV_S1(w8) + w3 + QV_S0(w11);
    w11 += QV_S1(w9) + w4 + QV_S0(w12);
    w12 += QV_S1(w10) + w5 + QV_S0(w13);
    w13 += QV_S1(w11) + w6 + QV_S0(w14);
    w14 += QV_S1(w12) + w7 + QV_S0(w15);
    w15 += QV_S1(w13) + w8 + QV_S0(w0);
    QV_ROUND(a, b, c, d, e, f, g, hh, K[i + 0], w0) QV_ROUND(hh, a, b, c, d, e, f, g, K[i + 1], w1)
    QV_ROUND(g, hh, a, b, c, d, e, f, K[i + 2], w2) QV_ROUND(f, g, hh, a, b, c, d, e, K[i + 3], w3)
    QV_ROUND(e, f, g, hh, a, b, c, d, K[i + 4], w4) QV_ROUND(d, e, f, g, hh, a, b, c, K[i + 5], w5)
    QV_ROUND(c, d, e, f, g, hh, a, b, K[i + 6], w6) QV_ROUND(b, c, d, e, f, g, hh, a, K[i + 7], w7)
    QV_ROUND(a, b, c, d, e, f, g, hh, K[i + 8], w8) QV_ROUND(hh, a, b, c, d, e, f, g, K[i + 9], w9)
    QV_ROUND(g, hh, a, b, c, d, e, f, K[i + 10], w10) QV_ROUND(f, g, hh, a, b, c, d, e, K[i + 11], w11)
    QV_ROUND(e, f, g, hh, a, b, c, d, K[i + 12], w12) QV_ROUND(d, e, f, g, hh, a, b, c, K[i + 13], w13)
    QV_ROUND(c, d, e, f, g, hh, a, b, K[i + 14], w14) QV_ROUND(b, c, d, e, f, g, hh, a, K[i + 15], w15)
  }
#undef QV_ROUND
#undef QV_S0
#undef QV_S1
  h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
}

constexpr uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// The digest of `head` then `tail`, continuing from state `h` after `before`
// bytes (whole blocks) were hashed into it.
Digest finish(uint32_t h[8], uint64_t before, std::string_view head, std::string_view tail) {
  // Whole blocks are hashed where they lie; only the block that straddles
  // head and tail, and the padded end, pass through `block`.
  uint8_t block[128] = {};
  size_t held = 0;
  for (std::string_view part : {head, tail}) {
    const auto* data = reinterpret_cast<const uint8_t*>(part.data());
    size_t at = 0;
    // Bytes left over from head are topped up from the start of tail; if tail is too short, the
    // loop ends with them still held. Head of 70 and tail of 100 bytes: one block from head, 6
    // held, 58 taken and compressed, 42 held at the end.
    if (held) {
      size_t take = std::min(part.size(), 64 - held);
      if (take) std::memcpy(block + held, data, take);
      held += take;
      at = take;
      if (held < 64) continue;
      compress(h, block);
      held = 0;
    }
    for (; at + 64 <= part.size(); at += 64) compress(h, data + at);
    held = part.size() - at;
    if (held) std::memcpy(block, data + at, held);
  }
  // Clears what an earlier block left, so the padding past the marker is zero.
  std::memset(block + held, 0, sizeof block - held);
  block[held] = 0x80;
  // The length needs 8 bytes after the 0x80 marker: with 55 bytes held all fits in one block
  // (marker at 55, length at 56..63); with 56 it spills into a second.
  size_t tailSize = held < 56 ? 64 : 128;
  // The bit count covers everything hashed into h, including the `before` bytes, which are 64 for
  // an HMAC key block.
  uint64_t bits = (before + head.size() + tail.size()) * 8;
  // Writes the bit count big-endian into the last 8 bytes of the padded end.
  for (int i = 0; i < 8; ++i) block[tailSize - 1 - i] = uint8_t(bits >> (8 * i));
  for (size_t i = 0; i < tailSize; i += 64) compress(h, block + i);
  Digest out;
  // Each state word is written big-endian, so the digest runs from h[0]'s high byte to h[7]'s low
  // byte.
  for (int i = 0; i < 8; ++i) {
    out[4 * i] = uint8_t(h[i] >> 24);
    out[4 * i + 1] = uint8_t(h[i] >> 16);
    out[4 * i + 2] = uint8_t(h[i] >> 8);
    out[4 * i + 3] = uint8_t(h[i]);
  }
  return out;
}

// A key's inner or outer HMAC state: one block of the padded key hashed.
void keyedState(uint32_t h[8], const uint8_t key[64], uint8_t pad) {
  uint8_t block[64];
  for (int i = 0; i < 64; ++i) block[i] = key[i] ^ pad;
  // Starts from the initial state and compresses the one block, which is why later hashing goes on
  // with `before` set to 64.
  std::copy(kInitial, kInitial + 8, h);
  compress(h, block);
}

// Both keyed states are computed once in the constructor, so each call to `of` skips the two key
// blocks; pbkdf2Sha256 calls `of` once per iteration on the same Hmac.
struct Hmac {
  uint32_t inner[8], outer[8];

  explicit Hmac(std::string_view key) {
    uint8_t padded[64] = {};
    // A key longer than one block is replaced by its 32-byte digest; a key of at most 64 bytes is
    // used as it is; the rest of `padded` stays zero.
    if (key.size() > 64) {
      Digest hashed = sha256Portable(key);
      std::copy(hashed.begin(), hashed.end(), padded);
    } else {
      std::memcpy(padded, key.data(), key.size());
    }
    keyedState(inner, padded, 0x36);
    keyedState(outer, padded, 0x5c);
  }

  // The inner hash covers head then tail after the inner key block; the outer hash covers only the
  // 32-byte inner digest after the outer key block.
  Digest of(std::string_view head, std::string_view tail = {}) const {
    uint32_t h[8];
    std::copy(inner, inner + 8, h);
    Digest in = finish(h, 64, head, tail);
    std::copy(outer, outer + 8, h);
    return finish(h, 64, std::string_view(reinterpret_cast<const char*>(in.data()), in.size()), {});
  }
};

}  // namespace

Digest sha256Portable(std::string_view head, std::string_view tail) {
  uint32_t h[8];
  std::copy(kInitial, kInitial + 8, h);
  return finish(h, 0, head, tail);
}

Digest sha256Portable(std::string_view bytes) { return sha256Portable(bytes, {}); }

Digest hmacSha256(std::string_view key, std::string_view message) { return Hmac(key).of(message); }

// The loop starts at 1, so with iterations 0 or 1 the result is U1 alone.
Digest pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations) {
  const Hmac hmac(password);
  // Only the first output block is made: 00 00 00 01 is its big-endian index, passed as tail so
  // the salt need not be copied.
  static constexpr char kFirstBlock[4] = {0, 0, 0, 1};
  Digest u = hmac.of(salt, std::string_view(kFirstBlock, 4));
  Digest t = u;
  // Each later U is the HMAC of the previous U, and the result is the XOR of all of them.
  for (uint32_t i = 1; i < iterations; ++i) {
    u = hmac.of(std::string_view(reinterpret_cast<const char*>(u.data()), u.size()));
    for (size_t b = 0; b < t.size(); ++b) t[b] ^= u[b];
  }
  return t;
}

#ifdef QORVANA_OPENSSL_SHA
namespace {

// One context per thread, reused: creating one per digest costs more than
// hashing a whole event.
struct OpenSslSha {
  // Either pointer is null if fetching or allocating fails; sha256 then uses the portable code.
  EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~OpenSslSha() {
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md);
  }
};

}  // namespace

Digest sha256(std::string_view head, std::string_view tail) {
  // Built on the first call in each thread and freed when that thread ends.
  thread_local OpenSslSha sha;
  Digest out;
  unsigned int size = 0;
  // EVP_DigestInit_ex2 resets the reused context each time; any failed step, or a digest of
  // another size, falls through to the portable code.
  if (sha.md && sha.ctx && EVP_DigestInit_ex2(sha.ctx, sha.md, nullptr) &&
      EVP_DigestUpdate(sha.ctx, head.data(), head.size()) && EVP_DigestUpdate(sha.ctx, tail.data(), tail.size()) &&
      EVP_DigestFinal_ex(sha.ctx, out.data(), &size) && size == out.size())
    return out;
  return sha256Portable(head, tail);
}
#else
Digest sha256(std::string_view head, std::string_view tail) { return sha256Portable(head, tail); }
#endif

Digest sha256(std::string_view bytes) { return sha256(bytes, {}); }

std::string toHex(const Digest& digest) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out(64, '0');
  for (size_t i = 0; i < digest.size(); ++i) {
    // High nibble first: byte 0xA5 gives "a5".
    out[2 * i] = hex[digest[i] >> 4];
    out[2 * i + 1] = hex[digest[i] & 0xF];
  }
  return out;
}

std::string sha256Hex(std::string_view bytes) { return toHex(sha256(bytes)); }

}  // namespace qv
