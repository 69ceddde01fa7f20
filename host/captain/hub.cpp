// Start and life of the hub. One thread runs every connection's handlers
// (each connection on its own strand); start_captain comes from the host's
// command thread and meets the connections only in HubState.
#include "host/captain/hub.h"

#include "host/captain/join_code.h"
#include "host/captain/listener.h"
#include "host/captain/shop_address.h"

namespace qv::captain {

Hub::Hub(embed::FileSet files, HubConfig config) : files_(files), config_(std::move(config)) {}

Hub::~Hub() {
  state_->close();
  ioc_.stop();
  if (io_thread_.joinable()) io_thread_.join();
}

CommandResult<std::vector<std::string>> Hub::start_captain(std::string_view pin) {
  if (!join_code_acceptable(pin)) return Rejection{"bad pin"};
  if (!state_->set_join_code(pin)) return Rejection{"hub"};
  std::uint16_t port = 0;
  {
    std::lock_guard<std::mutex> lock(start_mutex_);
    if (!start_tried_) {
      start_tried_ = true;
      start_failure_ = start();
    }
    if (start_failure_) return Rejection{*start_failure_};
    port = bound_port_;
  }
  return shop_addresses(port);
}

std::uint16_t Hub::port() const {
  std::lock_guard<std::mutex> lock(start_mutex_);
  return bound_port_;
}

std::optional<std::string> Hub::start() {
  const std::string failure_prefix = "port " + std::to_string(config_.port) + ": ";
  beast::error_code ec;
  tcp::resolver resolver(ioc_);
  const auto endpoints = resolver.resolve(config_.listen_address, std::to_string(config_.port),
                                          tcp::resolver::passive | tcp::resolver::numeric_host |
                                              tcp::resolver::numeric_service,
                                          ec);
  if (ec) return failure_prefix + ec.message();
  for (const auto& entry : endpoints) {
    tcp::acceptor acceptor(ioc_);
    acceptor.open(entry.endpoint().protocol(), ec);
    // Lets a restarted program listen again while its old connections
    // linger in TIME_WAIT; it never lets two programs listen on one port.
    if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(entry.endpoint(), ec);
    if (!ec) acceptor.listen(128, ec);
    if (ec) continue;
    bound_port_ = acceptor.local_endpoint(ec).port();
    std::make_shared<Listener>(ioc_, std::move(acceptor), state_, config_.log, files_, config_.request_timeout)->run();
    io_thread_ = std::thread([this] { run_io(); });
    return std::nullopt;
  }
  return failure_prefix + ec.message();
}

void Hub::run_io() {
  // A handler that throws loses only its own connection (its session ends in
  // its destructor); the hub keeps serving the others.
  for (;;) {
    try {
      ioc_.run();
      return;
    } catch (const std::exception&) {
    }
  }
}

}  // namespace qv::captain
