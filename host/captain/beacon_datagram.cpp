// Format and acceptance of beacon datagrams. The text is decoded with
// replacement first, so a device id is kept (and measured) as valid UTF-8.
#include "host/captain/beacon_datagram.h"

#include <array>
#include <charconv>

#include "host/captain/utf8.h"

namespace qv::captain {
namespace {

std::uint64_t decimal_or_zero(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string format_datagram(const BeaconSelf& self) {
  return "QV1|" + self.tag + "|" + self.device + "|" + std::to_string(self.seq) + "|" +
         (self.lead ? "1" : "0");
}

std::optional<HeardDevice> accept_datagram(std::string_view bytes, const BeaconSelf& self) {
  if (bytes.size() > kDatagramMaxBytes) return std::nullopt;
  const std::string text = utf8_lossy(bytes);
  std::array<std::string_view, 5> fields;
  std::string_view rest = text;
  for (std::size_t i = 0;; ++i) {
    if (i == fields.size()) return std::nullopt;  // a sixth field
    std::size_t bar = rest.find('|');
    fields[i] = rest.substr(0, bar);
    if (bar == std::string_view::npos) {
      if (i != fields.size() - 1) return std::nullopt;
      break;
    }
    rest = rest.substr(bar + 1);
  }
  if (fields[0] != "QV1" || fields[1] != self.tag || fields[2] == self.device ||
      fields[2].size() > kDeviceIdMaxBytes)
    return std::nullopt;
  return HeardDevice{std::string(fields[2]), decimal_or_zero(fields[3]), fields[4] == "1"};
}

}  // namespace qv::captain
