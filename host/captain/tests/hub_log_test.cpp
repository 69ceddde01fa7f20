// The hub's log over real loopback connections: one line for each
// connection admitted, refused or ended, with its reason, and never a code.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host/captain/hub.h"
#include "host/captain/tests/hub_client.h"
#include "hub_test_files.h"

namespace qv::captain {
namespace {

using namespace std::chrono_literals;
using testing::RecordingLog;
using testing::WsClient;

// Runs a hub with a RecordingLog attached, drives real clients through it, then matches each
// recorded line against a regular expression. The peer part is matched as any loopback port, since
// clients take ephemeral ports. Every check is on whole lines, so a line with extra fields or a
// leaked code fails.
constexpr const char* kCode = "abc123";
const std::string kPeer = R"(peer=127\.0\.0\.1:\d+)";

class HubLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hub_.start_captain(kCode).ok());
    port_ = hub_.port();
  }
  std::shared_ptr<RecordingLog> log_ = std::make_shared<RecordingLog>();
  // log_ is declared before hub_ so it exists when the hub's config takes it, and hub_ is
  // destroyed first.
  Hub hub_{embed::hub_test_files(), HubConfig{"127.0.0.1", 0, 2000ms, log_}};
  std::uint16_t port_ = 0;
};

TEST_F(HubLogTest, refusals_say_why_and_no_line_holds_a_code) {
  EXPECT_FALSE(WsClient::member(port_, kCode));
  auto captain = WsClient::captain(port_, kCode);
  ASSERT_TRUE(captain);
  EXPECT_FALSE(WsClient::member(port_, "guess1"));
  EXPECT_FALSE(WsClient::captain(port_, "guess2"));
  // No pin at all is logged as WRONG_CODE, the same as a wrong one.
  EXPECT_FALSE(WsClient::open(port_, "/ws?role=captain"));

  // A refused client learns it only after its line is written.
  const std::vector<std::string> lines = log_->lines();
  const std::vector<std::string> expected = {
      "hub refuse role=member " + kPeer + " reason=NO_CAPTAIN",
      "hub connect role=captain id=1 " + kPeer,
      "hub refuse role=member " + kPeer + " reason=WRONG_CODE",
      "hub refuse role=captain " + kPeer + " reason=WRONG_CODE",
      "hub refuse role=captain " + kPeer + " reason=WRONG_CODE",
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i]))) << lines[i];
    // Neither the real code nor either guess may appear anywhere in a line.
    for (const char* secret : {kCode, "guess1", "guess2"}) EXPECT_EQ(lines[i].find(secret), std::string::npos) << lines[i];
  }
}

TEST_F(HubLogTest, a_connection_is_logged_from_its_admission_to_why_it_ended) {
  auto captain = WsClient::captain(port_, kCode);
  ASSERT_TRUE(captain);
  struct Case {
    const char* member_id;
    // Captureless lambdas convert to this plain function pointer, so each case can end its member
    // in a different way.
    void (*end)(std::unique_ptr<WsClient>&);
    std::string reason;
  };
  const Case cases[] = {
      {"m1", [](std::unique_ptr<WsClient>& m) { m->close(); }, "reason=CLOSED"},
      {"m2", [](std::unique_ptr<WsClient>& m) { m.reset(); }, R"(reason=READ_FAILED detail="[^"]+")"},
  };
  for (const Case& c : cases) {
    // Ids are handed out in order, so the first member here is m1 and the second m2.
    auto member = WsClient::member(port_, kCode);
    ASSERT_TRUE(member);
    // The spaces around the id stop "m1" from matching a longer id such as "m10".
    const std::string id = std::string(" id=") + c.member_id + " ";
    const auto connect = log_->wait_for("hub connect role=member" + id);
    ASSERT_TRUE(connect) << c.member_id;
    EXPECT_TRUE(std::regex_match(*connect, std::regex("hub connect role=member" + id + kPeer))) << *connect;
    c.end(member);
    const auto disconnect = log_->wait_for("hub disconnect role=member" + id);
    ASSERT_TRUE(disconnect) << c.member_id;
    EXPECT_TRUE(std::regex_match(*disconnect, std::regex("hub disconnect role=member" + id + kPeer + " " + c.reason)))
        << *disconnect;
  }
  captain->close();
  // The captain's id is a bare number, while member ids carry the m prefix.
  const auto gone = log_->wait_for("hub disconnect role=captain id=1 ");
  ASSERT_TRUE(gone);
  EXPECT_TRUE(gone->ends_with(" reason=CLOSED")) << *gone;
}

}  // namespace
}  // namespace qv::captain
