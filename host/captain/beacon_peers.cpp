// The beacon's peer table: last datagram wins, silence expires.
#include "host/captain/beacon_peers.h"

namespace qv::captain {

// Keyed by device id: a later datagram replaces the stored address, seq, lead and time, even when
// its seq is lower.
void BeaconPeers::heard(const HeardDevice& device, const std::string& address, Clock::time_point now) {
  peers_[device.device] = Peer{address, device.seq, device.lead, now};
}

std::vector<BeaconEntry> BeaconPeers::answer(Clock::time_point now) {
  std::erase_if(peers_, [now](const auto& entry) {
    // The age is truncated to whole seconds, so a peer last heard 5.9 s ago counts as 5 and stays,
    // and one heard 6.0 s ago is dropped.
    return std::chrono::duration_cast<std::chrono::seconds>(now - entry.second.seen) >= kPeerExpiry;
  });
  std::vector<BeaconEntry> entries;
  entries.reserve(peers_.size());
  for (const auto& [device, peer] : peers_)
    entries.push_back({device, peer.seq, "http://" + peer.address + ":" + std::to_string(kHubPort), peer.lead});
  return entries;
}

}  // namespace qv::captain
