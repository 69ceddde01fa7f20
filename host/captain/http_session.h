// A new connection of the hub: reads the request's head, then either answers
// it with a file and closes, or hands the connection to the WebSocket side.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>

#include "host/captain/beast.h"
#include "host/captain/hub_log.h"
#include "host/captain/hub_state.h"
#include "host/captain/request_head.h"
#include "host/captain/routes.h"
#include "host/embed/embedded.h"

namespace qv::captain {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, std::shared_ptr<HubState> state, std::shared_ptr<HubLog> log,
              embed::FileSet files, std::chrono::milliseconds request_timeout);
  void run();

 private:
  void read();
  void on_read(beast::error_code ec, std::size_t bytes);
  void on_head();
  void on_write(beast::error_code ec, std::size_t bytes);

  beast::tcp_stream stream_;
  std::shared_ptr<HubState> state_;
  std::shared_ptr<HubLog> log_;
  embed::FileSet files_;
  std::chrono::milliseconds request_timeout_;
  std::array<char, kRequestHeadMaxBytes> head_{};
  std::size_t head_size_ = 0;
  FileAnswer answer_;
};

}  // namespace qv::captain
