// This PC's address on the shop network, as start_captain reports it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::captain {

// ["http://" + IPv4 + ":" + port], or empty when there is no usable route.
std::vector<std::string> shop_addresses(std::uint16_t port);

}  // namespace qv::captain
