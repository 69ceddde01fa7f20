// The relay over real loopback WebSockets: member ids, envelopes byte for
// byte, the captain's routing, leaving, and captain replacement. "Nothing
// else arrived" is shown by a later marker message arriving next, not by
// waiting.
#include <gtest/gtest.h>

#include <string>

#include "host/captain/hub.h"
#include "host/captain/tests/hub_client.h"
#include "host/captain/ws_session.h"
#include "hub_test_files.h"

namespace qv::captain {
namespace {

using namespace std::chrono_literals;
using testing::WsClient;

// Each test starts a hub, connects a captain and adds members, then checks the exact text each
// side reads. Members send raw JSON and the captain reads it wrapped as {"from":id,"m":...}; the
// captain sends {"to":target,"m":...} and members read only the inner value. Reads come in order,
// so a marker sent last and read next shows that nothing dropped arrived before it.
constexpr const char* kCode = "abc123";

class RelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hub_.start_captain(kCode).ok());
    port_ = hub_.port();
    captain_ = WsClient::captain(port_, kCode);
    ASSERT_TRUE(captain_);
  }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
  // void.
  std::unique_ptr<WsClient> member() {
    auto client = WsClient::member(port_, kCode);
    EXPECT_TRUE(client);
    return client;
  }
  Hub hub_{embed::hub_test_files(), HubConfig{"127.0.0.1", 0, std::chrono::milliseconds(2000)}};
  std::uint16_t port_ = 0;
  std::unique_ptr<WsClient> captain_;
};

TEST_F(RelayTest, members_are_numbered_and_never_reuse_an_id) {
  auto m1 = member(), m2 = member();
  m1->send(R"({"t":"hello","device":"a"})");
  EXPECT_EQ(captain_->read(), R"({"from":"m1","m":{"t":"hello","device":"a"}})");
  m2->send(R"({"t":"hello","device":"b"})");
  EXPECT_EQ(captain_->read(), R"({"from":"m2","m":{"t":"hello","device":"b"}})");
  m1->close();
  EXPECT_EQ(captain_->read(), R"({"from":"m1","gone":true})");
  // The next member is m3, not m1: a freed id is not handed out again.
  auto m3 = member();
  m3->send(R"({"t":"hello","device":"c"})");
  EXPECT_EQ(captain_->read(), R"({"from":"m3","m":{"t":"hello","device":"c"}})");
}

TEST_F(RelayTest, a_member_leaving_gives_the_captain_exactly_one_gone) {
  auto m1 = member(), m2 = member();
  m2->close();
  EXPECT_EQ(captain_->read(), R"({"from":"m2","gone":true})");
  // Reading m1's marker right after one gone shows no second gone for m2 was queued.
  m1->send("\"marker\"");
  EXPECT_EQ(captain_->read(), R"({"from":"m1","m":"marker"})");
}

TEST_F(RelayTest, a_dropped_connection_counts_as_leaving) {
  auto m1 = member();
  m1.reset();  // no close frame: the socket just goes
  EXPECT_EQ(captain_->read(), R"({"from":"m1","gone":true})");
}

TEST_F(RelayTest, the_captain_reaches_all_members_or_one_byte_for_byte) {
  auto m1 = member(), m2 = member();
  captain_->send(R"({"to":"*","m":{"t":"events","events":[]}})");
  EXPECT_EQ(m1->read(), R"({"t":"events","events":[]})");
  EXPECT_EQ(m2->read(), R"({"t":"events","events":[]})");

  // m2's text is sent before m1's marker and each member reads only its own, so a targeted text
  // reaches just its target.
  captain_->send(R"({"to":"m2","m":{"t":"done","opId":"s-1","seq":3}})");
  captain_->send(R"({"to":"m1","m":"marker"})");
  EXPECT_EQ(m2->read(), R"({"t":"done","opId":"s-1","seq":3})");
  EXPECT_EQ(m1->read(), R"("marker")");
}

TEST_F(RelayTest, captain_texts_without_a_usable_message_or_target_are_dropped) {
  auto m1 = member();
  // The drops cover a missing or empty payload, an unclosed envelope, an unknown target, no target
  // and non-JSON.
  for (const char* dropped : {R"({"to":"*"})", R"({"to":"*","m":})", R"({"to":"*","m":1)", R"({"to":"m9","m":1})",
                              R"({"m":1})", "not json at all"})
    captain_->send(dropped);
  captain_->send(R"({"to":"m1","m":"marker"})");
  EXPECT_EQ(m1->read(), R"("marker")");
}

TEST_F(RelayTest, member_texts_that_are_not_one_json_value_never_reach_the_captain) {
  auto m1 = member();
  // Each would otherwise splice a forged member into the captain's envelope.
  for (const char* forged : {R"(1,"gone":true)", R"({"t":"cmd"},"from":"m7")", R"({} {})", R"({"t":"x")", ""})
    m1->send(forged);
  // Binary frames are dropped as well.
  m1->send_binary(R"({"t":"binary"})");
  m1->send(R"( {"t":"real"} )");
  // Whitespace around the value is kept inside the envelope, which is why "m": is followed by a
  // space.
  EXPECT_EQ(captain_->read(), R"({"from":"m1","m": {"t":"real"} })");
}

TEST_F(RelayTest, members_stay_while_no_captain_and_their_texts_are_dropped) {
  auto m1 = member();
  captain_->close();
  // The hub ends the old captain right after its close; m1 talks into the void.
  m1->send(R"("while nobody leads")");
  // Members are kept while no captain leads, and a new captain with the same code is admitted.
  auto next = WsClient::captain(port_, kCode);
  ASSERT_TRUE(next);
  m1->send(R"("after")");
  EXPECT_EQ(next->read(), R"({"from":"m1","m":"after"})");
  next->send(R"({"to":"m1","m":"still here"})");
  EXPECT_EQ(m1->read(), R"("still here")");
}

TEST_F(RelayTest, a_newer_captain_takes_over_and_the_older_ones_close_leaves_it) {
  auto newer = WsClient::captain(port_, kCode);
  ASSERT_TRUE(newer);
  auto m1 = member();
  m1->send(R"("one")");
  EXPECT_EQ(newer->read(), R"({"from":"m1","m":"one"})");
  // Closing the older captain does not unregister the newer one, which keeps receiving.
  captain_->close();
  m1->send(R"("two")");
  EXPECT_EQ(newer->read(), R"({"from":"m1","m":"two"})");
  // A captain is still registered, so members can still join.
  auto m2 = member();
  ASSERT_TRUE(m2);
  m2->send(R"("three")");
  EXPECT_EQ(newer->read(), R"({"from":"m2","m":"three"})");
}

TEST_F(RelayTest, a_new_code_admits_with_the_new_code_only_and_keeps_admitted_connections) {
  auto m1 = member();
  // Restarting with a new code keeps the open captain connection and m1; only new joins need the
  // new code.
  ASSERT_TRUE(hub_.start_captain("xyz789").ok());
  EXPECT_FALSE(WsClient::member(port_, kCode));
  auto m2 = WsClient::member(port_, "xyz789");
  ASSERT_TRUE(m2);
  m1->send(R"("old code")");
  EXPECT_EQ(captain_->read(), R"({"from":"m1","m":"old code"})");
  m2->send(R"("new code")");
  EXPECT_EQ(captain_->read(), R"({"from":"m2","m":"new code"})");
}

TEST_F(RelayTest, messages_above_the_librarys_default_limit_pass_both_ways) {
  auto m1 = member();
  // 20 MiB, above Beast's default 16 MiB: a shop's whole log in one message.
  const std::string log = "{\"t\":\"events\",\"events\":[\"" + std::string(20u << 20, 'e') + "\"]}";
  captain_->send(R"({"to":"*","m":)" + log + "}");
  // The 30s wait allows for moving 20 MiB through loopback and the hub.
  EXPECT_EQ(m1->read(30s), log);
  const std::string command = "\"" + std::string(20u << 20, 'c') + "\"";
  m1->send(command);
  EXPECT_EQ(captain_->read(30s), R"({"from":"m1","m":)" + command + "}");
  // The hub's own limits: 1 << 30 is 1 GiB for the captain, 256 << 20 is 256 MiB for a member.
  static_assert(kCaptainMessageMaxBytes == std::size_t{1} << 30);
  static_assert(kMemberMessageMaxBytes == std::size_t{256} << 20);
}

}  // namespace
}  // namespace qv::captain
