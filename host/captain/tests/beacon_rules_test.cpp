// Which datagrams the beacon takes, what it sends, and how long it remembers.
#include <gtest/gtest.h>

#include <string>

#include "host/captain/beacon_datagram.h"
#include "host/captain/beacon_peers.h"
#include "host/captain/commands.h"

namespace qv::captain {
namespace {

// The receiving device for every test: it accepts only this shop tag, and it drops its own device
// id.
const BeaconSelf kMe{"0123456789abcdef", "dev-me", 7, false};

TEST(BeaconDatagram, format_is_five_fields) {
  EXPECT_EQ(format_datagram(kMe), "QV1|0123456789abcdef|dev-me|7|0");
  // The largest uint64 is written out in full, and the lead flag is written as 1 or 0.
  EXPECT_EQ(format_datagram({"t", "d", 18446744073709551615u, true}), "QV1|t|d|18446744073709551615|1");
}

// Each row is a datagram, whether it is kept, and the seq and lead expected when it is kept.
TEST(BeaconDatagram, acceptance_rules) {
  struct Case {
    std::string datagram;
    bool accepted;
    std::uint64_t seq = 0;
    bool lead = false;
  };
  const std::string dev64(64, 'd'), dev65(65, 'd');
  // An unreadable, negative or overflowing seq still keeps the datagram, with seq 0. Only "1"
  // counts as lead, so "true" reads as false. Device ids may be 64 long but not 65, and there must
  // be exactly five fields, with the prefix matched case-sensitively.
  const Case cases[] = {
      {"QV1|0123456789abcdef|dev-b|12|1", true, 12, true},
      {"QV1|0123456789abcdef|dev-b|12|0", true, 12, false},
      {"QV1|0123456789abcdef|dev-b|12|true", true, 12, false},
      {"QV1|0123456789abcdef|dev-b|twelve|1", true, 0, true},
      {"QV1|0123456789abcdef|dev-b|-1|1", true, 0, true},
      {"QV1|0123456789abcdef|dev-b|18446744073709551616|0", true, 0, false},  // does not fit
      {"QV1|0123456789abcdef|" + dev64 + "|1|0", true, 1, false},
      {"QV1|0123456789abcdef|" + dev65 + "|1|0", false},
      {"QV1|0123456789abcdef|dev-b|12|1|", false},  // six fields
      {"QV1|0123456789abcdef|dev-b|12", false},
      {"QV2|0123456789abcdef|dev-b|12|1", false},
      {"qv1|0123456789abcdef|dev-b|12|1", false},
      {"QV1|fedcba9876543210|dev-b|12|1", false},  // another shop
      {"QV1|0123456789abcdef|dev-me|12|1", false},  // this device's own
      {"QV1|0123456789abcdef|dev-b|" + std::string(500, '1') + "|1", false},  // over 512 bytes
  };
  for (const Case& c : cases) {
    auto heard = accept_datagram(c.datagram, kMe);
    ASSERT_EQ(heard.has_value(), c.accepted) << c.datagram;
    if (!heard) continue;
    EXPECT_EQ(heard->seq, c.seq) << c.datagram;
    EXPECT_EQ(heard->lead, c.lead) << c.datagram;
  }
}

// 22 invalid bytes each decode to a 3-byte U+FFFD, giving 66 bytes, past 64. A single 0xFF after
// "a" is kept as "a" followed by the replacement character.
TEST(BeaconDatagram, device_ids_are_measured_after_decoding) {
  // 22 invalid bytes become 22 U+FFFD, 66 bytes: too long.
  EXPECT_FALSE(accept_datagram("QV1|0123456789abcdef|" + std::string(22, '\xFF') + "|1|0", kMe));
  auto heard = accept_datagram("QV1|0123456789abcdef|a\xFF|1|0", kMe);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->device, "a\xEF\xBF\xBD");
}

TEST(BeaconPeers, a_silent_peer_is_listed_for_5_seconds_and_gone_at_6) {
  using namespace std::chrono_literals;
  BeaconPeers peers;
  const auto t0 = BeaconPeers::Clock::time_point{} + 100s;
  peers.heard({"dev-b", 12, true}, "10.0.0.2", t0);
  peers.heard({"dev-c", 3, false}, "10.0.0.3", t0 + 2s);

  auto at5 = peers.answer(t0 + 5999ms);
  ASSERT_EQ(at5.size(), 2u);
  EXPECT_EQ(at5[0].device, "dev-b");
  EXPECT_EQ(at5[0].seq, 12u);
  EXPECT_EQ(at5[0].base_address, "http://10.0.0.2:4790");
  EXPECT_TRUE(at5[0].lead);

  auto at6 = peers.answer(t0 + 6s);
  ASSERT_EQ(at6.size(), 1u);
  EXPECT_EQ(at6[0].device, "dev-c");
  EXPECT_TRUE(peers.answer(t0 + 8s).empty());
}

// Two datagrams at the same instant: the later one replaces the seq, lead and address, leaving one
// entry.
TEST(BeaconPeers, the_latest_datagram_of_a_device_wins) {
  BeaconPeers peers;
  const auto t0 = BeaconPeers::Clock::time_point{};
  peers.heard({"dev-b", 1, false}, "10.0.0.2", t0);
  peers.heard({"dev-b", 5, true}, "10.0.0.9", t0);
  auto answer = peers.answer(t0);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].seq, 5u);
  EXPECT_EQ(answer[0].base_address, "http://10.0.0.9:4790");
}

// Each peer becomes a [device, seq, address, lead] array, with quotes and newlines in the device
// id escaped as JSON.
TEST(CommandJson, results_are_written_as_the_page_reads_them) {
  EXPECT_EQ(addresses_json({}), "[]");
  EXPECT_EQ(addresses_json({"http://192.168.1.5:4790"}), R"(["http://192.168.1.5:4790"])");
  EXPECT_EQ(peers_json({{"dev-\"b\"\n", 18446744073709551615u, "http://10.0.0.2:4790", true},
                        {"c", 0, "http://10.0.0.3:4790", false}}),
            R"([["dev-\"b\"\n",18446744073709551615,"http://10.0.0.2:4790",true],["c",0,"http://10.0.0.3:4790",false]])");
}

}  // namespace
}  // namespace qv::captain
