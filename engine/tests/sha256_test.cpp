#include "engine/base/sha256.h"

#include <gtest/gtest.h>

#include "engine/base/canonical.h"
#include "engine/tests/test_json.h"

namespace qv {
namespace {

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
  for (int n = 0; n < 300; ++n) {
    EXPECT_EQ(sha256Portable(text), sha256(text)) << n;
    text.push_back(char('a' + n % 26 + (n % 7 == 0 ? 0x80 : 0)));
  }
}

// Every cut of texts around one and two blocks, so the block that straddles
// the two pieces is met at each of its offsets.
TEST(Sha256, TwoPiecesHashAsTheirJoinedText) {
  std::string text;
  for (int n = 0; n < 140; ++n) text.push_back(char('a' + n % 26));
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
  EXPECT_EQ(sha256Hex(text), toHex(sha256Portable("{\"name\":\"\xD8\xB3\xD9\x83\xD8\xB1\"}")));
  EXPECT_NE(sha256Hex(text), sha256Hex(R"({"name":"\u0633\u0643\u0631"})"));
}

}  // namespace
}  // namespace qv
