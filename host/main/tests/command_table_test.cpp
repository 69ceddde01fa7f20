// The command table: arguments are checked before any body runs, unknown
// names are refused, background answers come back on the window's thread,
// and the product's table holds every command with its arguments.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/main/command_table.h"
#include "host/main/host_commands.h"
#include "host/main/tests/fakes.h"

namespace qv::host {
namespace {

using namespace std::chrono_literals;

// The answered flag records whether the callback fired at all, so an answer given during invoke
// can be told apart from one deferred to the window queue.
struct Outcome {
  bool answered = false;
  bool ok = false;
  std::string text;
};

// The returned callback writes into outcome by reference, so outcome must outlive the pending
// answer. Each test waits for its answer before its outcome goes out of scope.
std::function<void(Answer)> into(Outcome& outcome) {
  return [&outcome](Answer answer) {
    outcome.answered = true;
    outcome.ok = answer.ok();
    outcome.text = answer.ok() ? answer.value() : answer.rejection();
  };
}

class CommandTableTest : public ::testing::Test {
 protected:
  // Builds a one-command table whose net_beacon takes a text tag, an unsigned seq and a boolean
  // lead. The body counts its runs and records the thread it ran on, so tests can prove whether
  // and where it ran; it answers a one-element JSON array holding the tag.
  CommandTable table_with(Runs runs) {
    return CommandTable({{"net_beacon",
                          {{"tag", ArgumentKind::text}, {"seq", ArgumentKind::unsigned_integer}, {"lead", ArgumentKind::boolean}},
                          runs,
                          [this](const Json& args) -> Answer {
                            ++runs_;
                            seen_thread_ = std::this_thread::get_id();
                            return "[\"" + std::string(jsonText(*member(args, "tag"))) + "\"]";
                          }}},
                        main_thread_, pool_);
  }
  QueuedMainThread main_thread_;
  WorkerPool pool_{2};
  int runs_ = 0;
  std::thread::id seen_thread_;
};

// The nine cases each break one rule in turn: a missing member, a number given as text, a
// negative, fractional or quoted seq, a 1 given as a boolean, a top-level array or null, and
// truncated JSON. Every rejection must name the command and the offending argument or the kind of
// fault.
TEST_F(CommandTableTest, wrong_arguments_reject_naming_command_and_argument_without_running) {
  auto table = table_with(Runs::at_once);
  struct Case {
    const char* args;
    const char* names;
  };
  const Case cases[] = {
      {R"({"seq":1,"lead":true})", "\"tag\""},
      {R"({"tag":5,"seq":1,"lead":true})", "\"tag\""},
      {R"({"tag":"t","seq":-1,"lead":true})", "\"seq\""},
      {R"({"tag":"t","seq":1.5,"lead":true})", "\"seq\""},
      {R"({"tag":"t","seq":"1","lead":true})", "\"seq\""},
      {R"({"tag":"t","seq":1,"lead":1})", "\"lead\""},
      {R"(["t",1,true])", "JSON object"},
      {R"(null)", "JSON object"},
      {R"({"tag":"t",)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    Outcome outcome;
    table.invoke("net_beacon", c.args, into(outcome));
    EXPECT_TRUE(outcome.answered) << c.args;
    EXPECT_FALSE(outcome.ok) << c.args;
    EXPECT_NE(outcome.text.find("net_beacon"), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find(c.names), std::string::npos) << outcome.text;
  }
  // runs_ is still zero after all nine rejections, which shows that every check happens before the
  // body.
  EXPECT_EQ(runs_, 0);
}

// A name missing from the table is refused with a message that quotes the name, and no body runs.
TEST_F(CommandTableTest, a_name_not_in_the_table_is_no_command) {
  auto table = table_with(Runs::at_once);
  Outcome outcome;
  table.invoke("format_disk", "{}", into(outcome));
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.text.find("no such command: format_disk"), std::string::npos);
}

// A large unsigned seq is accepted, and the unknown "extra" member does not cause a rejection. The
// answer is already present when invoke returns, and the body ran on the calling thread.
TEST_F(CommandTableTest, at_once_answers_before_invoke_returns_and_extra_members_are_ignored) {
  auto table = table_with(Runs::at_once);
  Outcome outcome;
  table.invoke("net_beacon", R"({"tag":"shop","seq":9007199254740991,"lead":false,"extra":[1]})", into(outcome));
  ASSERT_TRUE(outcome.answered);
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.text, "[\"shop\"]");
  EXPECT_EQ(seen_thread_, std::this_thread::get_id());
}

// invoke returns before answering. The body runs on a pool worker, so seen_thread_ differs from
// the test thread, while the callback runs inside run_posted on the test thread.
TEST_F(CommandTableTest, background_worker_runs_on_the_pool_and_answers_on_the_window_thread) {
  auto table = table_with(Runs::background_worker);
  Outcome outcome;
  table.invoke("net_beacon", R"({"tag":"shop","seq":0,"lead":true})", into(outcome));
  EXPECT_FALSE(outcome.answered);
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (!outcome.answered && std::chrono::steady_clock::now() < until) {
    main_thread_.run_posted();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(outcome.answered);
  EXPECT_EQ(outcome.text, "[\"shop\"]");
  EXPECT_NE(seen_thread_, std::this_thread::get_id());
}

// Records every pin it is given and the last beacon self. The pin "bad" yields a rejection and any
// other pin a one-address list, and net_beacon always answers one fixed peer.
class FakeCaptain final : public captain::CaptainCommands {
 public:
  captain::CommandResult<std::vector<std::string>> start_captain(std::string_view pin) override {
    pins.emplace_back(pin);
    if (pin == "bad") return captain::Rejection{"bad pin"};
    return std::vector<std::string>{"http://192.168.1.5:4790"};
  }
  std::vector<captain::BeaconEntry> net_beacon(const captain::BeaconSelf& self) override {
    heard = self;
    return {{"dev-b", 12, "http://192.168.1.7:4790", true}};
  }
  std::vector<std::string> pins;
  captain::BeaconSelf heard;
};

// Builds the product's real host_commands table over fakes. The backup folder is a temp path these
// tests never create.
class HostCommandsTest : public ::testing::Test {
 protected:
  // Invokes the command and pumps the window queue for up to ten seconds, so at_once and
  // background commands are read the same way. If no answer comes, the outcome still has answered
  // set to false.
  Outcome call(std::string_view name, std::string_view args) {
    Outcome outcome;
    table_.invoke(name, args, into(outcome));
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!outcome.answered && std::chrono::steady_clock::now() < until) {
      main_thread_.run_posted();
      std::this_thread::sleep_for(1ms);
    }
    return outcome;
  }
  QueuedMainThread main_thread_;
  WorkerPool pool_{2};
  RecordingLauncher launcher_;
  FakeCaptain captain_;
  BackupFolder backups_{std::filesystem::temp_directory_path() / "qv-no-such-data-folder"};
  AnsweringFolderChooser chooser_;
  CommandTable table_{host_commands(launcher_, captain_, [](std::string_view, bool) { return false; }, backups_, chooser_),
                      main_thread_, pool_};
};

// For each of the fourteen commands, the table must hold the name with exactly this many arguments
// and this place to run. A null from find stops the test at that name.
TEST_F(HostCommandsTest, every_command_of_the_product_is_listed_with_where_it_runs) {
  struct Expected {
    const char* name;
    size_t arguments;
    Runs runs;
  };
  const Expected table[] = {
      {"open_url", 1, Runs::at_once},          {"start_captain", 1, Runs::at_once},
      {"net_beacon", 4, Runs::at_once},        {"dvr_start", 1, Runs::at_once},
      {"firebird_read", 3, Runs::background_worker}, {"sqlserver_read", 4, Runs::background_worker},
      {"mirror_status", 0, Runs::background_worker}, {"mirror_install", 0, Runs::background_worker},
      {"mirror_take", 0, Runs::at_once},       {"install_update", 1, Runs::at_once},
      {"install_local", 0, Runs::at_once},     {"choose_backup_folder", 0, Runs::at_once},
      {"backup_folder", 0, Runs::at_once},     {"write_backup", 2, Runs::background_worker},
  };
  for (const Expected& e : table) {
    const Command* command = table_.find(e.name);
    ASSERT_NE(command, nullptr) << e.name;
    EXPECT_EQ(command->arguments.size(), e.arguments) << e.name;
    EXPECT_EQ(command->runs, e.runs) << e.name;
  }
}

TEST_F(HostCommandsTest, commands_of_areas_not_built_yet_reject_after_checking_their_arguments) {
  // The missing "pass" is caught by the argument check, whose message names it, before
  // sqlserver_read can give its not-available rejection.
  EXPECT_NE(call("sqlserver_read", R"({"server":"s","db":"d","user":"u"})").text.find("\"pass\""), std::string::npos);
  // These calls carry valid arguments, so each gets past the check. mirror_take takes no arguments
  // and accepts "null", unlike a command with arguments. Each reply must be exactly
  // not_available_text for its name.
  for (auto [name, args] : {std::pair{"dvr_start", R"({"config":"c"})"},
                            std::pair{"firebird_read", R"({"path":"p","user":"u","pass":"x"})"},
                            std::pair{"mirror_status", "{}"}, std::pair{"mirror_take", "null"},
                            std::pair{"install_local", "{}"}}) {
    const Outcome outcome = call(name, args);
    ASSERT_TRUE(outcome.answered) << name;
    EXPECT_FALSE(outcome.ok) << name;
    EXPECT_EQ(outcome.text, not_available_text(name));
  }
}

// A successful start_captain answers its address list as a JSON array of strings, and a
// rejection's text comes back unchanged. net_beacon's four typed arguments reach the fake as one
// BeaconSelf, and each peer entry becomes an inner array in field order.
TEST_F(HostCommandsTest, captain_commands_take_typed_arguments_and_answer_as_the_page_reads_them) {
  Outcome started = call("start_captain", R"({"pin":"abc123"})");
  EXPECT_TRUE(started.ok);
  EXPECT_EQ(started.text, R"(["http://192.168.1.5:4790"])");
  Outcome refused = call("start_captain", R"({"pin":"bad"})");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.text, "bad pin");

  Outcome peers = call("net_beacon", R"({"tag":"shop","device":"dev-a","seq":41,"lead":true})");
  EXPECT_EQ(peers.text, R"([["dev-b",12,"http://192.168.1.7:4790",true]])");
  EXPECT_EQ(captain_.heard.tag, "shop");
  EXPECT_EQ(captain_.heard.device, "dev-a");
  EXPECT_EQ(captain_.heard.seq, 41u);
  EXPECT_TRUE(captain_.heard.lead);
}

// Through the table, a launch answers "null". The "{}" call is refused at the argument check, so
// the launcher still holds one entry.
TEST_F(HostCommandsTest, open_url_through_the_table_launches_and_answers_null) {
  Outcome opened = call("open_url", R"({"url":"https://wa.me/201000000000"})");
  EXPECT_TRUE(opened.ok);
  EXPECT_EQ(opened.text, "null");
  EXPECT_EQ(launcher_.launched, std::vector<std::string>{"https://wa.me/201000000000"});
  EXPECT_FALSE(call("open_url", "{}").ok);
  EXPECT_EQ(launcher_.launched.size(), 1u);
}

}  // namespace
}  // namespace qv::host
