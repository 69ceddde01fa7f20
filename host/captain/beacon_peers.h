// The devices of this shop heard recently, and the answer net_beacon gives
// from them. Time is passed in, so the expiry rule is checked without waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/captain/beacon_datagram.h"

namespace qv::captain {

inline constexpr std::uint16_t kHubPort = 4790;
inline constexpr std::chrono::seconds kPeerExpiry{6};

struct BeaconEntry {
  std::string device;
  std::uint64_t seq = 0;
  std::string base_address;  // "http://" + the sender's address + ":4790"
  bool lead = false;
};

class BeaconPeers {
 public:
  using Clock = std::chrono::steady_clock;

  void heard(const HeardDevice& device, const std::string& address, Clock::time_point now);

  // Forgets peers silent for kPeerExpiry (whole seconds) or more, then lists
  // the others.
  std::vector<BeaconEntry> answer(Clock::time_point now);

 private:
  struct Peer {
    std::string address;
    std::uint64_t seq;
    bool lead;
    Clock::time_point seen;
  };
  std::map<std::string, Peer> peers_;
};

}  // namespace qv::captain
