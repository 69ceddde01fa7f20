// The bridge answers only the page it made its object for: a call without
// the object's secret, or while the window shows another origin, is refused
// before any command or store request runs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/main/bridge.h"
#include "host/main/open_url.h"
#include "host/main/tests/fakes.h"

namespace qv::host {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh bridge over a one-command table whose open_url reports to the recording
// launcher, a store thread on a per-process temp folder, and a queued window thread that runs
// posted work only when answer_of pumps it.
class BridgeTest : public ::testing::Test {
 protected:
  // Reads the secret out of the page script the bridge generates: it takes the text after the
  // 16-character marker "const secret = '" up to the next single quote. The test therefore depends
  // on page_script keeping that exact form.
  std::string secret() const {
    const std::string script = bridge_.page_script();
    const auto start = script.find("const secret = '") + 16;
    return script.substr(start, script.find('\'', start) - start);
  }
  // Builds a message as the page sends it, with the secret first and then the caller's
  // already-encoded members. For example, message("s", "\"name\":\"x\"") gives
  // {"secret":"s","name":"x"}.
  std::string message(const std::string& secret, const std::string& rest) {
    return "{\"secret\":\"" + secret + "\"," + rest + "}";
  }
  // Waits for the reply, running what the store posts to the window thread.
  std::string answer_of(std::function<void(Bridge::Reply)> call) {
    // Empty until the reply callback fires, so the loop can tell "no reply yet" apart from any
    // reply text, including an empty one.
    std::optional<std::string> answer;
    call([&answer](std::string text) { answer = std::move(text); });
    // Pumps the window queue about once a millisecond for at most ten seconds. A reply that never
    // comes becomes "no answer", so the comparison fails instead of hanging.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!answer && std::chrono::steady_clock::now() < until) {
      main_thread_.run_posted();
      std::this_thread::sleep_for(1ms);
    }
    return answer.value_or("no answer");
  }

  QueuedMainThread main_thread_;
  WorkerPool pool_{1};
  RecordingLauncher launcher_;
  // The body can read "url" without a check because the table refuses a call whose url is missing
  // or not text before any body runs.
  CommandTable table_{{{"open_url", {{"url", ArgumentKind::text}}, Runs::at_once,
                        [this](const Json& args) { return open_url(std::string(jsonText(*member(args, "url"))), launcher_); }}},
                      main_thread_, pool_};
  StoreThread store_{std::filesystem::temp_directory_path() / ("qv-bridge-" + std::to_string(::getpid()))};
  // Declared last, so the table, store and window thread it refers to are built before the bridge
  // and destroyed after it.
  Bridge bridge_{table_, store_, main_thread_};
};

// The second call passes the secret and origin gate but is refused by open_url itself, which
// rejects http. So "blocked" is open_url's refusal, not the bridge's.
TEST_F(BridgeTest, a_call_from_the_page_with_its_secret_runs_and_answers) {
  const std::string call = message(secret(), R"("name":"open_url","args":"{\"url\":\"https://example.com/\"}")");
  EXPECT_EQ(answer_of([&](auto reply) { bridge_.command(call, "qorvana://app/index.html", reply); }),
            R"({"ok":true,"result":null})");
  EXPECT_EQ(launcher_.launched.size(), 1u);
  const std::string refused = message(secret(), R"("name":"open_url","args":"{\"url\":\"http://example.com/\"}")");
  EXPECT_EQ(answer_of([&](auto reply) { bridge_.command(refused, "qorvana://app/index.html", reply); }),
            R"({"ok":false,"error":"blocked"})");
}

TEST_F(BridgeTest, calls_without_the_secret_or_from_another_origin_are_refused_before_running) {
  const std::string args = R"("name":"open_url","args":"{\"url\":\"https://example.com/\"}")";
  struct Case {
    std::string message;
    std::string page;
  };
  // The cases are a guessed secret, no secret, a web origin, a host that only begins like the
  // app's, and an empty page. Only an exact origin match passes, so the fourth case shows that a
  // prefix is not enough.
  const Case cases[] = {
      {message("guessed", args), "qorvana://app/index.html"},
      {"{" + args + "}", "qorvana://app/index.html"},
      {message(secret(), args), "https://example.com/"},
      {message(secret(), args), "qorvana://app.example.com/"},
      {message(secret(), args), ""},
  };
  for (const Case& c : cases) {
    const std::string answer = answer_of([&](auto reply) { bridge_.command(c.message, c.page, reply); });
    EXPECT_NE(answer.find("\"ok\":false"), std::string::npos) << c.page;
    EXPECT_NE(answer.find("may not call the host"), std::string::npos) << c.page;
  }
  // An empty launcher after all five cases shows that no refused call reached open_url.
  EXPECT_TRUE(launcher_.launched.empty());
  // The store path has the same gate: a guessed secret is refused before the request reaches the
  // store thread.
  const std::string store_call = message("guessed", R"("request":"{\"id\":1,\"op\":\"open\"}")");
  EXPECT_NE(answer_of([&](auto reply) { bridge_.store(store_call, "qorvana://app/index.html", reply); }).find("may not call"),
            std::string::npos);
}

// With the right secret the request reaches the store, which was never opened, so the reply is
// "not open" carrying the request's id 4. answer_of sees it only after running posted work, so the
// reply arrives through the window thread.
TEST_F(BridgeTest, store_requests_reach_the_store_thread_and_answer_on_the_window_thread) {
  const std::string call = message(secret(), R"("request":"{\"id\":4,\"op\":\"all\",\"sql\":\"SELECT 1\"}")");
  EXPECT_EQ(answer_of([&](auto reply) { bridge_.store(call, "qorvana://app/index.html", reply); }),
            R"({"id":4,"ok":false,"error":"not open"})");
}

}  // namespace
}  // namespace qv::host
