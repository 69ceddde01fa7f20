/*
 * Checks the canonical JSON writer and the strict parser beneath it. canon parses text and writes
 * it back in canonical form, so each case states the exact bytes expected. Keys are sorted at
 * every depth by UTF-16 code units. Numbers print in the shortest form JavaScript would print.
 * Strings escape only quotes, backslashes and control characters. parseJson returns true when it
 * refuses input and false when it succeeds, so the refusal tests expect true.
 */
#include "engine/base/canonical.h"

#include <gtest/gtest.h>

#include "engine/tests/test_json.h"

namespace qv {
namespace {

using testing::JsonValue;

std::string canon(std::string_view text) { return canonicalJson(*JsonValue(text)); }

TEST(CanonicalJson, SortsKeysAtEveryLevelAndDropsBlanks) {
  struct Case { const char* in; const char* out; };
  for (auto [in, out] : std::initializer_list<Case>{
           {R"({"b":1,"c":[1,null]})", R"({"b":1,"c":[1,null]})"},
           {R"({ "b" : { "z":1, "a":2 }, "a" : [ {"y":1,"x":2} ] })", R"({"a":[{"x":2,"y":1}],"b":{"a":2,"z":1}})"},
           {R"({"a":1,"Z":2})", R"({"Z":2,"a":1})"},
           {R"({"n":null,"t":true,"f":false})", R"({"f":false,"n":null,"t":true})"},
           {"[]", "[]"},
           {"{}", "{}"},
       })
    EXPECT_EQ(canon(in), out) << in;
}

TEST(CanonicalJson, WritesNumbersAsThePageDoes) {
  struct Case { const char* in; const char* out; };
  // -0 prints as 0, and exponent form starts at 1e21 and below 1e-6. 9007199254740993 has no exact
  // double, so it reads back as its neighbour 9007199254740992, and an overflowing 1e400 becomes
  // null.
  for (auto [in, out] : std::initializer_list<Case>{
           {"-0", "0"}, {"12", "12"}, {"-12", "-12"}, {"2.5", "2.5"}, {"2.0", "2"}, {"1e3", "1000"},
           {"1e21", "1e+21"}, {"1e20", "100000000000000000000"}, {"0.000001", "0.000001"}, {"1e-7", "1e-7"},
           {"9007199254740993", "9007199254740992"}, {"-1.5e-10", "-1.5e-10"}, {"123.456", "123.456"},
           {"1e400", "null"}, {"0.1", "0.1"}, {"1.7976931348623157e308", "1.7976931348623157e+308"}})
    EXPECT_EQ(canon(in), out) << in;
}

TEST(CanonicalJson, EscapesOnlyWhatJsonNeeds) {
  struct Case { const char* in; const char* out; };
  for (auto [in, out] : std::initializer_list<Case>{
           {R"("a\"b\\c")", R"("a\"b\\c")"},
           {R"("\b\f\n\r\t")", R"("\b\f\n\r\t")"},
           {R"("\u0001\u001F")", R"("\u0001\u001f")"},
           {R"("\/")", R"("/")"},
           {R"("\u0645\u062d\u0644")", "\"محل\""},
           {"\"محل\"", "\"محل\""},
           {R"("\ud800")", R"("\ud800")"},
           {R"("x\udc00y")", R"("x\udc00y")"},
           {R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
           {R"("\ud800\u0041")", R"("\ud800A")"},
           {"\"\x7f\"", "\"\x7f\""},
       })
    EXPECT_EQ(canon(in), out) << in;
}

TEST(CanonicalJson, OrdersKeysByUtf16CodeUnits) {
  // U+1F600 is D83D DE00 in UTF-16, so it sorts before U+FF01 though its
  // UTF-8 bytes sort after.
  EXPECT_EQ(canon("{\"\xEF\xBC\x81\":1,\"\xF0\x9F\x98\x80\":2}"), "{\"\xF0\x9F\x98\x80\":2,\"\xEF\xBC\x81\":1}");
  EXPECT_LT(compareUtf16("\xF0\x9F\x98\x80", "\xEF\xBC\x81"), 0);
  EXPECT_LT(compareUtf16("a", "ab"), 0);
  EXPECT_LT(compareUtf16("B", "a"), 0);
  EXPECT_EQ(compareUtf16("عميل", "عميل"), 0);
  EXPECT_LT(compareUtf16("\xED\xA0\x80", "\xEE\x80\x80"), 0);  // lone D800 before U+E000
}

TEST(CanonicalJson, LeavesOutOneMemberOnRequest) {
  JsonValue v(R"({"seq":1,"hash":"x","a":2})");
  // Only hash is dropped; the remaining members keep canonical key order.
  EXPECT_EQ(canonicalJsonWithout(*v, "hash"), R"({"a":2,"seq":1})");
}

TEST(ParseJson, RefusesWhatIsNotOneSoundValue) {
  // Each text breaks one rule: empty or truncated input, a trailing comma, a duplicate key,
  // leading zeros, a bare sign or dot, trailing text, a raw control character, malformed UTF-8, a
  // bad or short escape, a non-string key, or NaN.
  for (const char* bad : {"", "{", "[1,]", "{\"a\":1,}", "{\"a\":1,\"a\":2}", "01", "1.", "-", "+1", "nul", "[1] x",
                          "\"\x01\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xFF\"", "\"abc", "\"\\x\"", "\"\\u12\"",
                          "{1:2}", "NaN"}) {
    Json out;
    JsonAlloc alloc;
    EXPECT_TRUE(parseJson(bad, out, alloc)) << bad;
  }
}

TEST(ParseJson, RefusesDuplicateKeysInBigObjects) {
  std::string text = "{";
  // Forty distinct keys come first, so the repeat of k7 at the end sits far from its first use.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":1,";
  text += "\"k7\":2}";
  Json out;
  JsonAlloc alloc;
  EXPECT_TRUE(parseJson(text, out, alloc));
}

TEST(ParseJson, LimitsNestingInsteadOfOverflowingTheStack) {
  Json out;
  JsonAlloc alloc;
  // A hundred thousand opening brackets are refused without recursing that deep, while two hundred
  // balanced levels still parse.
  EXPECT_TRUE(parseJson(std::string(100000, '['), out, alloc));
  std::string deepOk = std::string(200, '[') + std::string(200, ']');
  EXPECT_FALSE(parseJson(deepOk, out, alloc));
}

}  // namespace
}  // namespace qv
