// start_captain: the code rule, the one-time start and its kept failure.
#include <gtest/gtest.h>

#include <string>

#include "host/captain/beast.h"
#include "host/captain/commands.h"
#include "host/captain/hub.h"
#include "hub_test_files.h"

namespace qv::captain {
namespace {

using namespace std::chrono_literals;

// Each bad code is five characters, has punctuation, is empty, holds a space or holds a non-ASCII
// letter; the six-character "abc123" then passes, and the port turns from 0 to the one the hub
// bound.
TEST(StartCaptain, codes_that_are_short_or_not_letters_and_digits_are_a_bad_pin) {
  Hub hub(embed::hub_test_files(), HubConfig{"127.0.0.1", 0});
  for (const char* bad : {"abc12", "abc12!", "", "abc 123", "abcdé1"}) {
    auto result = hub.start_captain(bad);
    ASSERT_FALSE(result.ok()) << bad;
    EXPECT_EQ(result.rejection(), "bad pin");
  }
  EXPECT_EQ(hub.port(), 0) << "a bad pin must not start the hub";
  EXPECT_TRUE(hub.start_captain("abc123").ok());
  EXPECT_NE(hub.port(), 0);
}

TEST(StartCaptain, the_address_is_this_pcs_ipv4_on_the_hubs_port_or_nothing) {
  Hub hub(embed::hub_test_files(), HubConfig{"127.0.0.1", 0});
  auto result = hub.start_captain("ABCdef");
  ASSERT_TRUE(result.ok());
  // At most one address comes back, and an empty list is an accepted answer, so the loop may check
  // nothing.
  ASSERT_LE(result.value().size(), 1u);
  // The exact address is checked in a network namespace; here only its form.
  for (const std::string& address : result.value()) {
    const std::string suffix = ":" + std::to_string(hub.port());
    ASSERT_TRUE(address.starts_with("http://") && address.ends_with(suffix)) << address;
    beast::error_code ec;
    const auto ip = net::ip::make_address_v4(address.substr(7, address.size() - 7 - suffix.size()), ec);
    EXPECT_FALSE(ec) << address;
    EXPECT_NE(ip.to_bytes()[0], 127) << address;
  }
}

// Port 0 lets the first hub take any free port; the second hub is then made to ask for that same
// port.
TEST(StartCaptain, a_busy_port_fails_every_call_with_the_same_text_even_after_it_frees) {
  auto first = std::make_unique<Hub>(embed::hub_test_files(), HubConfig{"127.0.0.1", 0});
  ASSERT_TRUE(first->start_captain("abc123").ok());
  const std::uint16_t port = first->port();

  Hub second(embed::hub_test_files(), HubConfig{"127.0.0.1", port});
  const std::string expected = "port " + std::to_string(port) + ": Address already in use";
  auto failed = second.start_captain("abc123");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.rejection(), expected);

  // Destroying the first hub frees the port, yet the second still answers with its kept failure.
  first.reset();
  auto again = second.start_captain("abc123");
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.rejection(), expected);
  // The pin rule still comes first.
  EXPECT_EQ(second.start_captain("abc").rejection(), "bad pin");
}

TEST(StartCaptain, commands_answer_through_the_interface_the_command_table_uses) {
  auto commands = make_captain_commands(embed::hub_test_files(), HubConfig{"127.0.0.1", 0});
  EXPECT_EQ(commands->start_captain("abc").rejection(), "bad pin");
  EXPECT_TRUE(commands->start_captain("abc123").ok());
}

}  // namespace
}  // namespace qv::captain
