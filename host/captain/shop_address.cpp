// Finds the outgoing interface's address by connecting a UDP socket to a
// private-network broadcast address: connecting sends nothing, it only makes
// the system choose the route and, with it, the local address.
#include "host/captain/shop_address.h"

#include "host/captain/beast.h"

namespace qv::captain {

std::vector<std::string> shop_addresses(std::uint16_t port) {
  net::io_context ioc;
  udp::socket socket(ioc);
  beast::error_code ec;
  socket.open(udp::v4(), ec);
  if (!ec) socket.bind(udp::endpoint(net::ip::address_v4::any(), 0), ec);
  if (ec) return {};
  bool connected = false;
  for (const char* probe : {"192.168.255.255", "10.255.255.255"}) {
    socket.connect(udp::endpoint(net::ip::make_address_v4(probe), 9), ec);
    if (!ec) {
      connected = true;
      break;
    }
  }
  if (!connected) return {};
  const udp::endpoint local = socket.local_endpoint(ec);
  if (ec || !local.address().is_v4()) return {};
  const auto address = local.address().to_v4();
  if (address.is_unspecified() || address.to_bytes()[0] == 127) return {};
  return {"http://" + address.to_string() + ":" + std::to_string(port)};
}

}  // namespace qv::captain
