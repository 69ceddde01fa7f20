// The hub's raw request rules and its envelope routing, on the bytes alone.
#include <gtest/gtest.h>

#include <string>

#include "host/captain/envelope.h"
#include "host/captain/join_code.h"
#include "host/captain/poison_mutex.h"
#include "host/captain/request_head.h"

namespace qv::captain {
namespace {

// Calls the hub's pure helpers on fixed byte strings without any socket: request head reading,
// query lookup, captain envelope routing, member envelopes, join code rules and the poison flag of
// PoisonMutex. Each case table pairs input bytes with the exact expected result.
TEST(RequestHead, path_is_the_second_word_and_upgrade_is_found_case_blind) {
  struct Case {
    std::string bytes;
    bool upgrade;
    std::string path;
  };
  // Only "Upgrade: " with one space after the colon counts as an upgrade; no space or two spaces
  // leave a plain request, and a missing path gives "/".
  const Case cases[] = {
      {"GET /app.js?v=1 HTTP/1.1\r\nHost: x\r\n\r\n", false, "/app.js?v=1"},
      {"GET\r\n\r\n", false, "/"},
      {"", false, "/"},
      {"   GET\t\t/a   HTTP/1.1", false, "/a"},
      {"GET /ws?role=member HTTP/1.1\r\nUpGrAdE: WebSocket\r\n\r\n", true, "/ws?role=member"},
      {"GET /ws HTTP/1.1\r\nUpgrade:websocket\r\n\r\n", false, "/ws"},
      {"GET /ws HTTP/1.1\r\nUpgrade:  websocket\r\n\r\n", false, "/ws"},
      // Unicode spaces separate words too (U+00A0 here), after decoding.
      {"GET\xC2\xA0/x HTTP/1.1", false, "/x"},
      // Invalid bytes are replaced, one U+FFFD per maximal invalid part.
      {"GET /\xE2\x82 HTTP/1.1", false, "/\xEF\xBF\xBD"},
      {"GET /\xFF\xFE HTTP/1.1", false, "/\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    RequestHead head = read_request_head(c.bytes);
    EXPECT_EQ(head.upgrade, c.upgrade) << c.bytes;
    EXPECT_EQ(head.path, c.path) << c.bytes;
  }
}

TEST(RequestHead, only_the_first_4096_bytes_count) {
  // 5000 bytes of header push the Upgrade line past byte 4096, so it is not seen, while the path
  // near the start still is.
  std::string bytes = "GET /version.json HTTP/1.1\r\nX: " + std::string(5000, 'a') + "\r\nUpgrade: websocket\r\n\r\n";
  EXPECT_FALSE(read_request_head(bytes).upgrade);
  EXPECT_EQ(read_request_head(bytes).path, "/version.json");
}

TEST(RequestHead, query_values_are_raw_and_the_first_piece_wins) {
  struct Case {
    std::string path, name, value;
  };
  // Values are returned undecoded, the first pin wins, the name must match whole, and only the
  // first '?' starts the query, so later ones belong to the value.
  const Case cases[] = {
      {"/ws?role=captain&pin=abc123", "pin", "abc123"},
      {"/ws?pin=abc%31&role=member", "pin", "abc%31"},
      {"/ws?pin=a&pin=b", "pin", "a"},
      {"/ws?xpin=abc123", "pin", ""},
      {"/ws?pinx=abc123", "pin", ""},
      {"/ws?pin=", "pin", ""},
      {"/ws", "pin", ""},
      {"/ws?role=captain?pin=x", "role", "captain?pin=x"},
  };
  for (const Case& c : cases) EXPECT_EQ(query_value(c.path, c.name), c.value) << c.path;
  // without_query cuts at the first '?', and a path without one is returned as it is.
  EXPECT_EQ(without_query("/app.js?x=1?y"), "/app.js");
  EXPECT_EQ(without_query("/"), "/");
}

TEST(Envelope, captain_text_is_routed_by_its_markers) {
  struct Case {
    std::string text;
    bool routed;
    std::string target, payload;
  };
  // A missing "to" routes with an empty target, trailing spaces after the closing brace are
  // allowed, and text that does not end in the envelope's brace is refused. The payload comes back
  // as an offset and size into the original text.
  const Case cases[] = {
      {R"({"to":"*","m":{"t":"events","events":[]}})", true, "*", R"({"t":"events","events":[]})"},
      {R"({"to":"m2","m":"x"})", true, "m2", R"("x")"},
      {R"({"m":{"a":1}})", true, "", R"({"a":1})"},
      {R"({"to":"m1","m":{"a":1}}  )", true, "m1", R"({"a":1})"},
      {R"({"to":"m1","m":})", false, "", ""},
      {R"({"to":"m1","x":1})", false, "", ""},
      {R"({"to":"m1","m":1)", false, "", ""},
      {R"(}{"to":"m1","m":1)", false, "", ""},
      {R"({"to":"m1)", false, "", ""},
  };
  for (const Case& c : cases) {
    auto route = route_captain_text(c.text);
    ASSERT_EQ(route.has_value(), c.routed) << c.text;
    if (!route) continue;
    EXPECT_EQ(route->target, c.target) << c.text;
    EXPECT_EQ(c.text.substr(route->payload_begin, route->payload_size), c.payload) << c.text;
  }
}

TEST(Envelope, member_texts_are_wrapped_byte_for_byte) {
  // The member's text sits between the markers unchanged.
  EXPECT_EQ(member_envelope("m3", R"({"t":"hello"})"), R"({"from":"m3","m":{"t":"hello"}})");
  EXPECT_EQ(gone_envelope("m2"), R"({"from":"m2","gone":true})");
}

TEST(JoinCode, acceptable_codes_are_six_or_more_ascii_letters_and_digits) {
  // Six is the minimum length, so "abc12" fails; non-ASCII letters, spaces, punctuation and a
  // trailing newline all fail too.
  for (const char* good : {"abc123", "ABCDEF", "a1B2c3d4", "000000"}) EXPECT_TRUE(join_code_acceptable(good)) << good;
  for (const char* bad : {"", "abc12", "abc12!", "abc 123", "abc-123", "abcde\xC3\xA9", "abc123\n"})
    EXPECT_FALSE(join_code_acceptable(bad)) << bad;
}

TEST(JoinCode, comparison_is_exact) {
  EXPECT_TRUE(join_codes_equal("abc123", "abc123"));
  // Two empty codes compare equal; equality is separate from whether a code is acceptable.
  EXPECT_TRUE(join_codes_equal("", ""));
  EXPECT_FALSE(join_codes_equal("abc12", "abc123"));
  EXPECT_FALSE(join_codes_equal("abc1234", "abc123"));
  EXPECT_FALSE(join_codes_equal("abc123abc123", "abc123"));  // the expected code repeated
  EXPECT_FALSE(join_codes_equal("ABC123", "abc123"));
  EXPECT_FALSE(join_codes_equal("abc123", ""));
  EXPECT_FALSE(join_codes_equal("", "abc123"));
}

TEST(PoisonMutex, a_failure_inside_the_lock_leaves_the_state_unusable) {
  PoisonMutex mutex;
  { EXPECT_TRUE(PoisonMutex::Guard(mutex).usable()); }
  // The guard is unwound by the exception while held, which marks the mutex so that a later guard
  // reports it unusable.
  try {
    PoisonMutex::Guard guard(mutex);
    throw std::runtime_error("failed while holding the state");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(PoisonMutex::Guard(mutex).usable());
}

}  // namespace
}  // namespace qv::captain
