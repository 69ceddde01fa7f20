// The captain's two host commands, as the host's command table calls them:
// start_captain (pin) and net_beacon (tag, device, seq, lead). The table
// checks and converts the page's JSON arguments; these take them typed and
// give back the typed result, which *_json writes as the page receives it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/captain/beacon_datagram.h"
#include "host/captain/beacon_peers.h"
#include "host/captain/command_result.h"
#include "host/captain/hub.h"
#include "host/embed/embedded.h"

namespace qv::captain {

class CaptainCommands {
 public:
  virtual ~CaptainCommands() = default;
  virtual CommandResult<std::vector<std::string>> start_captain(std::string_view pin) = 0;
  virtual std::vector<BeaconEntry> net_beacon(const BeaconSelf& args) = 0;
};

// The process's hub (serving `files`) and beacon, each started by its
// command's first call.
std::unique_ptr<CaptainCommands> make_captain_commands(embed::FileSet files, HubConfig hub = {});

// ["http://192.168.1.5:4790"] or []
std::string addresses_json(const std::vector<std::string>& addresses);

// [["DEVICE",SEQ,"http://ADDRESS:4790",LEAD],...]
std::string peers_json(const std::vector<BeaconEntry>& peers);

}  // namespace qv::captain
