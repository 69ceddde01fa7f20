// The beacon's datagram: "QV1|TAG|DEVICE|SEQ|LEAD", and the rules by which a
// received one is taken as a device of this shop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::captain {

inline constexpr std::size_t kDatagramMaxBytes = 512;
inline constexpr std::size_t kDeviceIdMaxBytes = 64;

struct BeaconSelf {
  std::string tag;     // the shop's tag; nothing is sent while it is empty
  std::string device;  // this device's id
  std::uint64_t seq = 0;
  bool lead = false;
};

struct HeardDevice {
  std::string device;
  std::uint64_t seq = 0;
  bool lead = false;
};

std::string format_datagram(const BeaconSelf& self);

// A datagram of another device of this shop, or nothing: oversized, not five
// fields, another format mark, another tag, this device's own, or a device
// id longer than kDeviceIdMaxBytes. A seq that is not a decimal number is 0.
std::optional<HeardDevice> accept_datagram(std::string_view bytes, const BeaconSelf& self);

}  // namespace qv::captain
