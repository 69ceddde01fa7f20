// Envelopes of the hub, byte for byte what the captain's page expects.
#include "host/captain/envelope.h"

namespace qv::captain {

std::string member_envelope(std::string_view member_id, std::string_view message) {
  std::string out;
  // The 16 extra bytes are exactly the fixed text around the id and the message, so one allocation
  // holds the result.
  out.reserve(member_id.size() + message.size() + 16);
  out.append(R"({"from":")").append(member_id).append(R"(","m":)").append(message).append("}");
  return out;
}

std::string gone_envelope(std::string_view member_id) {
  std::string out(R"({"from":")");
  out.append(member_id).append(R"(","gone":true})");
  return out;
}

std::optional<CaptainRoute> route_captain_text(std::string_view text) {
  constexpr std::string_view to_marker = R"("to":")";
  constexpr std::string_view m_marker = R"("m":)";
  CaptainRoute route{};
  if (std::size_t to = text.find(to_marker); to != std::string_view::npos) {
    std::string_view rest = text.substr(to + to_marker.size());
    // The target runs to the next quote, or to the text's end when there is none; without a
    // to-marker it stays empty.
    route.target = std::string(rest.substr(0, rest.find('"')));
  }
  std::size_t m = text.find(m_marker);
  if (m == std::string_view::npos) return std::nullopt;
  route.payload_begin = m + m_marker.size();
  std::size_t close = text.rfind('}');
  // For {"to":"m2","m":{"a":1}}, payload_begin is 15 and the last "}" is at 22, so payload_size is
  // 7 and the message is {"a":1}; {"m":} is refused because close equals payload_begin.
  if (close == std::string_view::npos || close <= route.payload_begin) return std::nullopt;
  route.payload_size = close - route.payload_begin;
  return route;
}

}  // namespace qv::captain
