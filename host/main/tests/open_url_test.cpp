// open_url's rules against a launcher that records: only what passes every
// rule ever reaches the desktop's handler.
#include <gtest/gtest.h>

#include "host/main/open_url.h"
#include "host/main/tests/fakes.h"

namespace qv::host {
namespace {

// Pads the fixed https prefix with 'a' up to exactly `bytes` characters. For example, 4000 gives a
// 4000-character address. bytes must not be less than the prefix's length.
std::string https_of_bytes(size_t bytes) {
  std::string url = "https://example.com/";
  return url + std::string(bytes - url.size(), 'a');
}

TEST(OpenUrl, launches_only_what_the_rules_allow) {
  struct Case {
    std::string url;
    bool launches;
  };
  // The cases mark the edges. 4000 characters launches and 4001 does not. The scheme match is
  // case-sensitive and accepts only https and mailto. A double quote anywhere blocks, as do a
  // leading space, a single slash and an empty string.
  const Case cases[] = {
      {"https://example.com/a?b=c", true},
      {"mailto:owner@example.com", true},
      {"mailto:", true},
      {https_of_bytes(4000), true},
      {https_of_bytes(4001), false},
      {"HTTPS://example.com/", false},
      {"Https://example.com/", false},
      {"MAILTO:owner@example.com", false},
      {"http://example.com/", false},
      {"https:/example.com/", false},
      {"https://example.com/\"onload=x", false},
      {"mailto:a@b.c?subject=\"hi\"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {" https://example.com/", false},
      {"", false},
  };
  // A fresh launcher per case means launched reflects only that case. Every refusal must answer
  // "blocked" without calling the launcher.
  for (const Case& c : cases) {
    RecordingLauncher launcher;
    const Answer answer = open_url(c.url, launcher);
    EXPECT_EQ(answer.ok(), c.launches) << c.url.substr(0, 60);
    if (c.launches) {
      EXPECT_EQ(answer.value(), "null");
      EXPECT_EQ(launcher.launched, std::vector<std::string>{c.url});
    } else {
      EXPECT_EQ(answer.rejection(), "blocked");
      EXPECT_TRUE(launcher.launched.empty()) << c.url.substr(0, 60);
    }
  }
}

// When the launcher reports a failure, open_url rejects with that exact text rather than
// "blocked".
TEST(OpenUrl, a_launch_that_fails_rejects_with_the_system_text) {
  RecordingLauncher launcher;
  launcher.failure = "Failed to execute child process \"xdg-open\" (No such file or directory)";
  const Answer answer = open_url("https://example.com/", launcher);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.rejection(), *launcher.failure);
}

}  // namespace
}  // namespace qv::host
