// The hub server of the captain's PC: the user interface's files over HTTP
// and the WebSocket relay between the captain's page and the members, on
// one TCP port. Started by the first start_captain; it then serves until
// the process ends (or, in tests, until the Hub is destroyed).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/captain/beast.h"
#include "host/captain/command_result.h"
#include "host/captain/hub_log.h"
#include "host/captain/hub_state.h"
#include "host/embed/embedded.h"

namespace qv::captain {

struct HubConfig {
  std::string listen_address = "0.0.0.0";
  std::uint16_t port = 4790;  // 0: any free port (tests)
  std::chrono::milliseconds request_timeout{10000};
  std::shared_ptr<HubLog> log = stderr_log();
};

class Hub {
 public:
  Hub(embed::FileSet files, HubConfig config = {});
  ~Hub();
  Hub(const Hub&) = delete;
  Hub& operator=(const Hub&) = delete;

  // Sets the join code, starts the hub once, and lists this PC's address.
  // Rejects with "bad pin", "hub", or the start failure text, which is kept:
  // a failed start is never tried again in the same Hub.
  CommandResult<std::vector<std::string>> start_captain(std::string_view pin);

  // The port listened on, once started.
  std::uint16_t port() const;

 private:
  std::optional<std::string> start();
  void run_io();

  embed::FileSet files_;
  HubConfig config_;
  std::shared_ptr<HubState> state_ = std::make_shared<HubState>();
  net::io_context ioc_{1};

  mutable std::mutex start_mutex_;
  bool start_tried_ = false;               // guarded by start_mutex_
  std::optional<std::string> start_failure_;  // guarded by start_mutex_
  std::uint16_t bound_port_ = 0;           // guarded by start_mutex_
  std::thread io_thread_;
};

}  // namespace qv::captain
