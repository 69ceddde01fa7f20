// The bound on what a member leaves unread: the rule on sizes alone, then
// over loopback, a member that never reads among members that do.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "host/captain/hub.h"
#include "host/captain/outgoing_queue.h"
#include "host/captain/tests/hub_client.h"
#include "hub_test_files.h"

namespace qv::captain {
namespace {

using namespace std::chrono_literals;
using testing::RecordingLog;
using testing::WsClient;

// Checks OutgoingQueue's admission rule directly with texts of chosen sizes, then runs a hub where
// one member never reads. text_of makes a shared text of the given number of bytes. The rule
// traced by the cases: the largest waiting text is exempt and all the others together may hold at
// most the bound, so a queue can always take one catch-up of any size.
std::shared_ptr<const std::string> text_of(std::size_t size) { return std::make_shared<const std::string>(size, 'x'); }

TEST(OutgoingQueue, everything_but_the_largest_text_is_held_to_the_bound) {
  struct Case {
    const char* rule;
    std::vector<std::size_t> sizes;
    std::vector<bool> taken;
  };
  // With bound 100 and {100, 100, 101, 100}: the 101 would leave 200 beside the largest, so it is
  // refused, and the last 100 meets the same 200.
  const Case cases[] = {
      {"one text of any size", {1000}, {true}},
      {"others up to the bound beside it", {1000, 60, 40, 1}, {true, true, true, false}},
      {"a second text past the bound", {1000, 101, 100}, {true, false, true}},
      {"a larger newcomer spares itself and counts the earlier", {50, 1000, 50, 1}, {true, true, true, false}},
      {"a refused text takes no room", {100, 100, 101, 100}, {true, true, false, false}},
  };
  for (const Case& c : cases) {
    OutgoingQueue queue(100);
    std::vector<bool> taken;
    for (std::size_t size : c.sizes) taken.push_back(queue.push(text_of(size)));
    EXPECT_EQ(taken, c.taken) << c.rule;
  }
}

TEST(OutgoingQueue, what_is_written_makes_room_and_order_is_kept) {
  OutgoingQueue queue(100);
  for (std::size_t size : {45, 50, 90}) ASSERT_TRUE(queue.push(text_of(size)));
  // 45 + 50 + 10 = 105 beside the 90, over 100; bytes() counts all three held texts, 185.
  EXPECT_FALSE(queue.push(text_of(10)));
  EXPECT_EQ(queue.bytes(), 185u);
  EXPECT_EQ(queue.front().size(), 45u);
  queue.pop();
  EXPECT_EQ(queue.front().size(), 50u);
  // After popping 45, 50 + 10 = 60 beside the 90 fits, and bytes() becomes 150.
  EXPECT_TRUE(queue.push(text_of(10)));
  EXPECT_EQ(queue.bytes(), 150u);
}

constexpr const char* kCode = "abc123";

class MemberQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hub_.start_captain(kCode).ok());
    captain_ = WsClient::captain(hub_.port(), kCode);
    ASSERT_TRUE(captain_);
  }
  std::unique_ptr<WsClient> member() {
    auto client = WsClient::member(hub_.port(), kCode);
    EXPECT_TRUE(client);
    return client;
  }
  // Wraps the message in a captain envelope addressed to every member.
  void broadcast(const std::string& message) { captain_->send(R"({"to":"*","m":)" + message + "}"); }

  std::shared_ptr<RecordingLog> log_ = std::make_shared<RecordingLog>();
  // log_ precedes hub_ so the config can hold it.
  Hub hub_{embed::hub_test_files(), HubConfig{"127.0.0.1", 0, 2000ms, log_}};
  std::unique_ptr<WsClient> captain_;
};

TEST_F(MemberQueueTest, a_member_that_never_reads_is_dropped_and_the_others_get_everything) {
  auto stuck = member(), reader = member();
  // 64 MiB: past the bound plus whatever the kernel buffers for a socket
  // that nobody reads.
  constexpr int kBroadcasts = 256;
  // 256 broadcasts of a 256 KiB pad come to 64 MiB.
  const std::string pad(256 << 10, 'e');
  for (int i = 0; i < kBroadcasts; ++i) {
    const std::string message = R"({"t":"events","n":)" + std::to_string(i) + R"(,"pad":")" + pad + "\"}";
    broadcast(message);
    // The reader reads each broadcast before the next is sent, so only stuck falls behind.
    const auto got = reader->read();
    ASSERT_TRUE(got == message) << "broadcast " << i;
  }
  // stuck joined first, so it is m1; its drop reaches the captain as an ordinary gone.
  EXPECT_EQ(captain_->read(), R"({"from":"m1","gone":true})");
  const auto line = log_->wait_for("hub disconnect role=member id=m1 ");
  ASSERT_TRUE(line);
  EXPECT_TRUE(std::regex_search(*line, std::regex(R"( reason=QUEUE_FULL detail="\d+ bytes waiting"$)"))) << *line;

  broadcast(R"("after")");
  EXPECT_EQ(reader->read(), R"("after")");
  // A 0ms wait checks only the lines already recorded for a drop of m2.
  EXPECT_FALSE(log_->wait_for("hub disconnect role=member id=m2 ", 0ms));
}

TEST_F(MemberQueueTest, a_catch_up_past_the_bound_and_the_texts_right_behind_it_reach_the_member) {
  auto m1 = member();
  // A joining member's whole log, then its holds and a new sale's event,
  // all sent before the member has read a byte.
  const std::string log = R"({"t":"events","events":[")" + std::string(kMemberBacklogMaxBytes * 2, 'e') + "\"]}";
  const std::vector<std::string> messages = {R"({"t":"resync"})", log, R"({"t":"holds","holds":[]})",
                                             R"({"t":"events","events":[{"seq":9}]})"};
  for (const std::string& message : messages) captain_->send(R"({"to":"m1","m":)" + message + "}");
  for (const std::string& message : messages) {
    const auto got = m1->read(30s);
    ASSERT_TRUE(got == message) << message.substr(0, 40);
  }
}

}  // namespace
}  // namespace qv::captain
