// The discovery beacon: every 2 s a datagram naming this device to the
// shop's network on UDP 4792, and the table of devices of the same shop
// heard from. Started by the first net_beacon; runs until the process ends
// (or, in tests, until the Beacon is destroyed).
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/captain/beacon_datagram.h"
#include "host/captain/beacon_peers.h"
#include "host/captain/beast.h"

namespace qv::captain {

inline constexpr std::uint16_t kBeaconPort = 4792;

class Beacon {
 public:
  Beacon() = default;
  ~Beacon();
  Beacon(const Beacon&) = delete;
  Beacon& operator=(const Beacon&) = delete;

  // Stores what the next datagrams say, forgets silent peers and lists the
  // others as [device, seq, base address, lead]. Never rejects.
  std::vector<BeaconEntry> net_beacon(const BeaconSelf& self);

 private:
  void run();
  void send_now();
  void on_send_timer(beast::error_code ec);
  void receive();
  void on_receive(beast::error_code ec, std::size_t bytes);

  std::mutex mutex_;
  BeaconSelf self_;     // guarded by mutex_
  BeaconPeers peers_;   // guarded by mutex_
  bool started_ = false;  // guarded by mutex_

  net::io_context ioc_{1};
  udp::socket socket_{ioc_};
  net::steady_timer send_timer_{ioc_};
  // One byte more than a datagram may have, so an oversized one shows.
  std::array<char, kDatagramMaxBytes + 1> datagram_{};
  udp::endpoint sender_;
  std::thread thread_;
};

}  // namespace qv::captain
