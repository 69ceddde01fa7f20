// The beacon's thread: binds 0.0.0.0:4792 with broadcast allowed, sends at
// once and then every 2 s while a tag is known, and takes in every datagram
// of the same shop. A device hears its own broadcasts too; the datagram's
// device id drops them. If the port cannot be bound the thread ends and the
// device simply hears nobody.
#include "host/captain/beacon.h"

#include <chrono>

namespace qv::captain {
namespace {

constexpr std::chrono::seconds kSendInterval{2};

}  // namespace

Beacon::~Beacon() {
  ioc_.stop();
  if (thread_.joinable()) thread_.join();
}

std::vector<BeaconEntry> Beacon::net_beacon(const BeaconSelf& self) {
  std::lock_guard<std::mutex> lock(mutex_);
  self_ = self;
  if (!started_) {
    started_ = true;
    thread_ = std::thread([this] { run(); });
  }
  return peers_.answer(BeaconPeers::Clock::now());
}

void Beacon::run() {
  beast::error_code ec;
  socket_.open(udp::v4(), ec);
  if (!ec) socket_.bind(udp::endpoint(net::ip::address_v4::any(), kBeaconPort), ec);
  if (!ec) socket_.set_option(net::socket_base::broadcast(true), ec);
  if (ec) return;
  send_now();
  receive();
  ioc_.run();
}

void Beacon::send_now() {
  std::string datagram;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!self_.tag.empty()) datagram = format_datagram(self_);
  }
  if (!datagram.empty()) {
    beast::error_code ignored;
    socket_.send_to(net::buffer(datagram), udp::endpoint(net::ip::address_v4::broadcast(), kBeaconPort), 0, ignored);
  }
  send_timer_.expires_after(kSendInterval);
  send_timer_.async_wait([this](beast::error_code ec) { on_send_timer(ec); });
}

void Beacon::on_send_timer(beast::error_code ec) {
  if (ec) return;
  send_now();
}

void Beacon::receive() {
  socket_.async_receive_from(net::buffer(datagram_), sender_,
                             [this](beast::error_code ec, std::size_t bytes) { on_receive(ec, bytes); });
}

void Beacon::on_receive(beast::error_code ec, std::size_t bytes) {
  if (ec == net::error::operation_aborted) return;
  if (!ec) {
    const std::string address = sender_.address().to_string();
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto heard = accept_datagram({datagram_.data(), bytes}, self_))
      peers_.heard(*heard, address, BeaconPeers::Clock::now());
  }
  receive();
}

}  // namespace qv::captain
