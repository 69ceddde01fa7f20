// Without a display the program serves the same built-in files to a browser
// on this PC, on loopback only, each with the page's content policy.
#pragma once

#include <cstdint>
#include <string>

#include "host/captain/command_result.h"
#include "host/embed/embedded.h"

namespace qv::host {

// Starts serving on 127.0.0.1:`port` (0: any free port) in GLib's default
// main loop; the address served, or the start failure text.
captain::CommandResult<std::string> serve_on_loopback(embed::FileSet files, std::uint16_t port);

}  // namespace qv::host
