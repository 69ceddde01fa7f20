// Clients for the hub tests: raw TCP for exact bytes, and a WebSocket client
// whose every wait has a deadline, so a fault fails a test instead of
// hanging it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/captain/beast.h"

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

}  // namespace qv::captain::testing
