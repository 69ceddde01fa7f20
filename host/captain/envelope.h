// The texts the hub puts around messages, and how it finds the target and
// the message inside a captain's envelope. The captain's text is routed by
// markers, never parsed: the hub does not read the shop's business.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::captain {

// {"from":"ID","m":MESSAGE}: MESSAGE spliced in unchanged.
std::string member_envelope(std::string_view member_id, std::string_view message);

// {"from":"ID","gone":true}
std::string gone_envelope(std::string_view member_id);

struct CaptainRoute {
  std::string target;           // a member id, "*" for every member, or empty
  std::size_t payload_begin;    // the message: after the m-marker ...
  std::size_t payload_size;     // ... up to, not including, the last "}"
};

// Where a captain's {"to":"TARGET","m":MESSAGE} goes; nothing when it has
// no m-marker, no "}" after it, or an empty message.
std::optional<CaptainRoute> route_captain_text(std::string_view text);

}  // namespace qv::captain
