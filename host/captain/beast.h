// The parts of Boost.Asio and Boost.Beast the hub and the beacon use, under
// the short names of the Beast examples.
#pragma once

// Boost 1.74's coroutine support uses std::exchange without including it.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace qv::captain {
namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using udp = boost::asio::ip::udp;
}  // namespace qv::captain
