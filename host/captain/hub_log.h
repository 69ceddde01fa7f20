// The hub's log on standard error: one line for each WebSocket connection
// admitted, refused or ended, so "why did the tablet drop?" has an answer.
// A line is "hub EVENT" and then key=value words, for grep:
//
//   hub connect role=member id=m3 peer=192.168.1.20:51234
//   hub refuse role=captain peer=192.168.1.9:40022 reason=NOT_LOCAL
//   hub disconnect role=member id=m3 peer=192.168.1.20:51234 reason=READ_FAILED detail="End of file"
//   hub disconnect role=member id=m4 peer=192.168.1.21:40110 reason=QUEUE_FULL detail="8388610 bytes waiting"
//
// A captain's id is its generation. Only what the hub decided is written,
// never what a peer sent: its request carries the join code.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/captain/hub_state.h"

namespace qv::captain {

class HubLog {
 public:
  virtual ~HubLog() = default;
  // One whole line, without its line end.
  virtual void write(std::string_view line) = 0;
};

// Each line in one write, so lines of different threads never interleave.
std::shared_ptr<HubLog> stderr_log();

enum class EndReason {
  closed,            // the peer's close frame
  read_failed,       // the peer went away without one, or the network failed
  write_failed,
  handshake_failed,
  stopped,           // the hub stopped, or a handler failed, with the connection open
  queue_full,        // a member that stopped reading (see outgoing_queue.h)
};

std::string connect_line(const Admission& who, std::string_view peer);
std::string refuse_line(const Admission& who, std::string_view peer);
// `detail`, when not empty, says more: the system's error text, or what was waiting.
std::string disconnect_line(const Admission& who, std::string_view peer, EndReason why, std::string_view detail);

}  // namespace qv::captain
