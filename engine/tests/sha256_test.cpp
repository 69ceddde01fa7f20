/*
 * Checks the SHA-256 helpers against fixed digests and against each other. sha256Portable and
 * sha256 must agree at every length near block edges and when the text is given in two pieces.
 * Canonical JSON must hash as its UTF-8 bytes. HMAC and PBKDF2 are checked on fixed cases and, in
 * OpenSSL builds, against OpenSSL's PBKDF2.
 */
#include "engine/base/sha256.h"

#include <gtest/gtest.h>

#include "engine/base/canonical.h"
#include "engine/tests/test_json.h"

#ifdef QORVANA_OPENSSL_SHA
#include <openssl/evp.h>
#endif

namespace qv {
namespace {

// The cases run from empty input to a million bytes spanning many 64-byte blocks, and each digest
// is checked through both the portable hash and sha256Hex.
TEST(Sha256, KnownDigests) {
  struct Case { std::string in; const char* hex; };
  for (const auto& [in, hex] : std::initializer_list<Case>{
           {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
           {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
       }) {
    EXPECT_EQ(toHex(sha256Portable(in)), hex);
    EXPECT_EQ(sha256Hex(in), hex);
  }
}

TEST(Sha256, PortableAndNativeAgreeAtEveryLengthAroundBlockEdges) {
  std::string text;
  // Iteration n hashes the first n bytes, because the byte is pushed after the check. Lengths 0 to
  // 299 therefore cross the 64-byte block edges and the 55/56 lengths where padding needs an extra
  // block.
  for (int n = 0; n < 300; ++n) {
    EXPECT_EQ(sha256Portable(text), sha256(text)) << n;
    // Every seventh byte gets 0x80 added, so bytes with the high bit set are hashed as well as
    // plain letters.
    text.push_back(char('a' + n % 26 + (n % 7 == 0 ? 0x80 : 0)));
  }
}

// Every cut of texts around one and two blocks, so the block that straddles
// the two pieces is met at each of its offsets.
TEST(Sha256, TwoPiecesHashAsTheirJoinedText) {
  std::string text;
  for (int n = 0; n < 140; ++n) text.push_back(char('a' + n % 26));
  // Sizes 55, 64, 119 and 140 sit at or next to one and two block lengths. Each cut from 0 to size
  // is tried, including an empty first or an empty second piece.
  for (size_t size : {size_t(0), size_t(55), size_t(64), size_t(119), size_t(140)})
    for (size_t cut = 0; cut <= size; ++cut) {
      std::string_view whole(text.data(), size);
      Digest joined = sha256Portable(whole);
      EXPECT_EQ(sha256Portable(whole.substr(0, cut), whole.substr(cut)), joined) << size << " " << cut;
      EXPECT_EQ(sha256(whole.substr(0, cut), whole.substr(cut)), joined) << size << " " << cut;
    }
}

TEST(Sha256, HashesArabicAsUtf8BytesNotEscapes) {
  testing::JsonValue v(R"({"name":"\u0633\u0643\u0631"})");
  std::string text = canonicalJson(*v);
  EXPECT_EQ(text, "{\"name\":\"سكر\"}");
  // canonicalJson writes the letters as raw UTF-8 rather than escapes, so its hash equals the
  // portable hash of those bytes, while the escaped source text hashes differently.
  EXPECT_EQ(sha256Hex(text), toHex(sha256Portable("{\"name\":\"\xD8\xB3\xD9\x83\xD8\xB1\"}")));
  EXPECT_NE(sha256Hex(text), sha256Hex(R"({"name":"\u0633\u0643\u0631"})"));
}

// RFC 4231 cases 1, 2 and 6 (a key longer than a block is hashed first).
TEST(HmacSha256, PublishedCases) {
  struct Case { std::string key, message; const char* hex; };
  for (const auto& [key, message, hex] : std::initializer_list<Case>{
           {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
           {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
           {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
       })
    EXPECT_EQ(toHex(hmacSha256(key, message)), hex);
}

// RFC 7914's PBKDF2-HMAC-SHA-256 cases, their first 32 bytes.
TEST(Pbkdf2Sha256, PublishedCases) {
  EXPECT_EQ(toHex(pbkdf2Sha256("passwd", "salt", 1)), "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5");
  EXPECT_EQ(toHex(pbkdf2Sha256("Password", "NaCl", 80000)), "4ddc1f9a8753e5b38e315758593ec76038f07aaabca1c6f932638d0b67bc52f2");
}

#ifdef QORVANA_OPENSSL_SHA
TEST(Pbkdf2Sha256, AgreesWithOpenSslForKeysAndSaltsAroundBlockEdges) {
  // Key sizes 63, 64 and 65 sit around the 64-byte HMAC block, past which keys are hashed first;
  // 200 is well beyond it.
  for (size_t keySize : {size_t(0), size_t(1), size_t(63), size_t(64), size_t(65), size_t(200)})
    for (size_t saltSize : {size_t(0), size_t(55), size_t(60), size_t(64), size_t(70)}) {
      std::string key(keySize, 'k'), salt(saltSize, 's');
      Digest expected{};
      // PKCS5_PBKDF2_HMAC returns 1 on success. Its output length is the Digest size, so both
      // sides yield 32 bytes from three iterations.
      ASSERT_EQ(PKCS5_PBKDF2_HMAC(key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                                  int(salt.size()), 3, EVP_sha256(), int(expected.size()), expected.data()),
                1);
      EXPECT_EQ(pbkdf2Sha256(key, salt, 3), expected) << keySize << " " << saltSize;
    }
}
#endif

}  // namespace
}  // namespace qv
