// The hub over real loopback sockets: file answers byte for byte, and who is
// let through to a WebSocket.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/captain/hub.h"
#include "host/captain/tests/hub_client.h"
#include "hub_test_files.h"

namespace qv::captain {
namespace {

using namespace std::chrono_literals;
using testing::answer_head;
using testing::round_trip;
using testing::upgrade_request;
using testing::WsClient;

// Starts a hub on loopback with the embedded test files and a captain code, then talks to it over
// raw sockets and compares whole answers byte for byte. Each HubTest case gets a fresh hub from
// the fixture, so port and captain state never carry over between tests. File routes are checked
// against response(), which rebuilds the exact header block, and WebSocket admission is judged by
// admitted(), which reads only the answer head. Port 0 is configured and the real port is read
// back after start_captain.
constexpr const char* kCode = "abc123";
const HubConfig kLoopback{"127.0.0.1", 0, 500ms};

// Reads the file whole in binary mode so the expected body matches the served bytes exactly; a
// file that cannot be opened gives an empty string.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QORVANA_HUB_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Headers are compared in this exact order and spelling; Content-Length is the body's byte count,
// so "not found" gives "Content-Length: 9".
std::string response(const std::string& status, const std::string& type, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n" + body;
}

const std::string kNotFound = response("404 Not Found", "text/plain", "not found");

class HubTest : public ::testing::Test {
 protected:
  // start_captain must succeed before port() is read; an ASSERT failure here skips the test body.
  void SetUp() override {
    auto started = hub_.start_captain(kCode);
    ASSERT_TRUE(started.ok()) << started.rejection();
    port_ = hub_.port();
  }
  Hub hub_{embed::hub_test_files(), kLoopback};
  std::uint16_t port_ = 0;
};

TEST_F(HubTest, files_are_answered_byte_for_byte) {
  const std::string html = "text/html; charset=utf-8", js = "text/javascript; charset=utf-8";
  struct Case {
    std::string request, answer;
  };
  const Case cases[] = {
      {"GET /?pin=abc123 HTTP/1.1\r\nHost: x\r\n\r\n", response("200 OK", html, fixture("index.html"))},
      {"GET /index.html HTTP/1.1\r\n\r\n", response("200 OK", html, fixture("index.html"))},
      {"GET /app.js?v=7&x HTTP/1.1\r\n\r\n", response("200 OK", js, fixture("app.js"))},
      {"GET /store-worker.js HTTP/1.1\r\n\r\n", response("200 OK", js, fixture("store-worker.js"))},
      {"GET /sqlite3.wasm HTTP/1.1\r\n\r\n", response("200 OK", "application/wasm", fixture("sqlite3.wasm"))},
      {"GET /mark.webp HTTP/1.1\r\n\r\n", response("200 OK", "image/webp", fixture("mark.webp"))},
      {"GET /fonts/almarai-arabic-800.woff2 HTTP/1.1\r\n\r\n",
       response("200 OK", "font/woff2", fixture("fonts/almarai-arabic-800.woff2"))},
      {"GET /version.json HTTP/1.1\r\n\r\n", response("200 OK", "application/json", fixture("version.json"))},
      // The method is not looked at.
      {"POST /version.json HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
       response("200 OK", "application/json", fixture("version.json"))},
      // No second word: served as "/".
      {"GET\r\n\r\n", response("200 OK", html, fixture("index.html"))},
      // Embedded, but not for browsers; and paths are case-sensitive.
      {"GET /guide.html HTTP/1.1\r\n\r\n", kNotFound},
      {"GET /Index.html HTTP/1.1\r\n\r\n", kNotFound},
      {"GET /index.html/ HTTP/1.1\r\n\r\n", kNotFound},
      // Only the fonts the page names: another file in the same folder is not served.
      {"GET /fonts/almarai-greek-400.woff2 HTTP/1.1\r\n\r\n", kNotFound},
      // Without the space after the colon it is no upgrade, just a path.
      {upgrade_request("/ws?role=member&pin=abc123", "Upgrade:websocket"), kNotFound},
      // Only the first 4096 bytes are looked at; the answer still comes.
      {"GET /app.js HTTP/1.1\r\nX-Long: " + std::string(6000, 'a') + "\r\n\r\n", response("200 OK", js, fixture("app.js"))},
  };
  // The request is cut to 60 characters in the failure message because one case carries a
  // 6000-byte header.
  for (const Case& c : cases) EXPECT_EQ(round_trip(port_, c.request), c.answer) << c.request.substr(0, 60);
}

TEST_F(HubTest, a_client_that_says_nothing_is_closed_without_an_answer) {
  // The 5s limit is round_trip's wait; an empty string means the hub closed the connection without
  // writing anything.
  EXPECT_EQ(round_trip(port_, "", 5s), "");
  EXPECT_EQ(round_trip(port_, "GET /app.js HTTP/1.1\r\n", 5s), "");  // head never ends
}

// With an empty FileSet even "/" finds nothing, so which routes answer depends on what is
// embedded.
TEST(HubFiles, without_embedded_files_every_route_is_not_found) {
  Hub hub(embed::FileSet{}, kLoopback);
  ASSERT_TRUE(hub.start_captain(kCode).ok());
  EXPECT_EQ(round_trip(hub.port(), "GET / HTTP/1.1\r\n\r\n"), kNotFound);
}

// Returns false when the hub closed without a reply; a missing head (nullopt) means neither an
// answer nor a close and is reported as a failure. Anything else must be a 101 whose accept value
// matches the constant, which holds only because each request here carries the same key.
bool admitted(std::uint16_t port, const std::string& request) {
  auto head = answer_head(port, request);
  if (!head) ADD_FAILURE() << "no answer and no close: " << request;
  if (!head || head->empty()) return false;
  EXPECT_TRUE(head->starts_with("HTTP/1.1 101 Switching Protocols\r\n")) << *head;
  EXPECT_NE(head->find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos) << *head;
  return true;
}

TEST_F(HubTest, admission_by_role_code_and_captain) {
  // No captain yet: members are refused even with the right code.
  EXPECT_FALSE(admitted(port_, upgrade_request("/ws?role=member&pin=abc123")));
  // Without a captain, captain requests with a wrong, empty or missing pin are refused as well.
  EXPECT_FALSE(admitted(port_, upgrade_request("/ws?role=captain&pin=abc124")));
  EXPECT_FALSE(admitted(port_, upgrade_request("/ws?role=captain&pin=")));
  EXPECT_FALSE(admitted(port_, upgrade_request("/ws?role=captain")));
  // Percent-encoding is compared as written: %33 is not "3".
  EXPECT_FALSE(admitted(port_, upgrade_request("/ws?role=captain&pin=abc12%33")));

  // Once a captain is connected, members with the exact code are admitted whatever the role value
  // or path, and the upgrade header name is matched case-blind.
  auto captain = WsClient::captain(port_, kCode);
  ASSERT_TRUE(captain);

  struct Case {
    std::string request;
    bool admitted;
  };
  const Case cases[] = {
      {upgrade_request("/ws?role=member&pin=abc123"), true},
      {upgrade_request("/ws?pin=abc123"), true},  // no role: a member
      {upgrade_request("/ws?role=guest&pin=abc123"), true},
      {upgrade_request("/anything?role=member&pin=abc123"), true},
      {upgrade_request("/ws?role=member&pin=abc123", "uPGRADE: WebSocket"), true},
      {upgrade_request("/ws?role=member&pin=abc12%33"), false},
      {upgrade_request("/ws?role=member&pin=ABC123"), false},
      {upgrade_request("/ws?role=member&xpin=abc123"), false},
      {upgrade_request("/ws?role=member&pin=abc1234"), false},
      {upgrade_request("/ws?role=member"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(admitted(port_, c.request), c.admitted) << c.request.substr(0, 60);
}

TEST_F(HubTest, an_upgrade_split_across_segments_is_still_an_upgrade) {
  auto captain = WsClient::captain(port_, kCode);
  ASSERT_TRUE(captain);
  const std::string request = upgrade_request("/ws?role=member&pin=abc123");
  // The cut falls three bytes into the first "Upgrade" in the request, so neither segment alone
  // holds that whole name.
  const std::size_t cut = request.find("Upgrade") + 3;
  auto head = testing::answer_head_split(port_, request.substr(0, cut), request.substr(cut), 150ms);
  ASSERT_TRUE(head);
  EXPECT_TRUE(head->starts_with("HTTP/1.1 101 Switching Protocols\r\n")) << *head;
}

}  // namespace
}  // namespace qv::captain
