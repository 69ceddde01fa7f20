// The hub's listening socket: accepts forever, one HTTP session each.
#pragma once

#include <chrono>
#include <memory>

#include "host/captain/beast.h"
#include "host/captain/hub_log.h"
#include "host/captain/hub_state.h"
#include "host/embed/embedded.h"

namespace qv::captain {

// Each pending accept holds a shared_ptr to the listener through shared_from_this, so the listener
// must be owned by a shared_ptr before run() is called.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(net::io_context& ioc, tcp::acceptor&& acceptor, std::shared_ptr<HubState> state,
           std::shared_ptr<HubLog> log, embed::FileSet files, std::chrono::milliseconds request_timeout);
  void run();

 private:
  void accept();
  void on_accept(beast::error_code ec, tcp::socket socket);

  // Held by reference, so the io_context must outlive the listener. Every accepted socket gets its
  // own strand on it.
  net::io_context& ioc_;
  tcp::acceptor acceptor_;
  std::shared_ptr<HubState> state_;
  std::shared_ptr<HubLog> log_;
  // Handed unchanged to each new HttpSession.
  embed::FileSet files_;
  std::chrono::milliseconds request_timeout_;
};

}  // namespace qv::captain
