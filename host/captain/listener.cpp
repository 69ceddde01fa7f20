// Accepting hub connections; a failed accept is skipped, the loop goes on.
#include "host/captain/listener.h"

#include "host/captain/http_session.h"

namespace qv::captain {

Listener::Listener(net::io_context& ioc, tcp::acceptor&& acceptor, std::shared_ptr<HubState> state,
                   std::shared_ptr<HubLog> log, embed::FileSet files, std::chrono::milliseconds request_timeout)
    : ioc_(ioc), acceptor_(std::move(acceptor)), state_(std::move(state)), log_(std::move(log)), files_(files),
      request_timeout_(request_timeout) {}

void Listener::run() { accept(); }

void Listener::accept() {
  // Each connection gets its own strand, the one its handlers run on.
  acceptor_.async_accept(net::make_strand(ioc_), beast::bind_front_handler(&Listener::on_accept, shared_from_this()));
}

void Listener::on_accept(beast::error_code ec, tcp::socket socket) {
  if (!ec) {
    // A "done" right behind a broadcast is a small write after a small
    // write: without this it waits for the peer's delayed acknowledgement.
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    std::make_shared<HttpSession>(std::move(socket), state_, log_, files_, request_timeout_)->run();
  }
  accept();
}

}  // namespace qv::captain
