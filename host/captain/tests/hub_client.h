// Clients for the hub tests: raw TCP for exact bytes, a WebSocket client
// whose every wait has a deadline, so a fault fails a test instead of
// hanging it, and a log that keeps the hub's lines.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/captain/beast.h"
#include "host/captain/hub_log.h"

namespace qv::captain::testing {

using namespace std::chrono_literals;

// Sends `request` on a new connection to 127.0.0.1:port and returns every
// byte until the hub closes; nothing when it stays open past `within`.
std::optional<std::string> round_trip(std::uint16_t port, std::string_view request,
                                    std::chrono::milliseconds within = 5s);


// Sends `request` and returns what the hub answers up to the end of its
// head (a WebSocket stays open after it); empty when it closes at once.
std::optional<std::string> answer_head(std::uint16_t port, std::string_view request);

// As answer_head, the request sent in two pieces with a pause between them.
std::optional<std::string> answer_head_split(std::uint16_t port, std::string_view first, std::string_view second,
                                             std::chrono::milliseconds pause);

// A request that asks for a WebSocket on `target`.
std::string upgrade_request(std::string_view target, std::string_view upgrade_line = "Upgrade: websocket");

class WsClient {
 public:
  // Connected and through the handshake, or nothing when the hub refused.
  static std::unique_ptr<WsClient> open(std::uint16_t port, std::string_view target);
  static std::unique_ptr<WsClient> member(std::uint16_t port, std::string_view pin);
  static std::unique_ptr<WsClient> captain(std::uint16_t port, std::string_view pin);

  void send(std::string_view text);
  void send_binary(std::string_view bytes);
  // The next text message, or nothing when none comes `within`.
  std::optional<std::string> read(std::chrono::milliseconds within = 5s);
  void close();

 private:
  WsClient();
  template <class Start>
  beast::error_code wait(Start start, std::chrono::milliseconds within);

  net::io_context ioc_;
  websocket::stream<beast::tcp_stream> ws_;
};

// The hub writes from its own thread; tests wait for the line they expect.
class RecordingLog : public HubLog {
 public:
  void write(std::string_view line) override;
  // The first line that begins with `start`, once it has been written.
  std::optional<std::string> wait_for(std::string_view start, std::chrono::milliseconds within = 5s);
  std::vector<std::string> lines();

 private:
  std::mutex mutex_;
  std::condition_variable written_;
  std::vector<std::string> lines_;
};

}  // namespace qv::captain::testing
