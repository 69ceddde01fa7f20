// Test clients of the hub (see hub_client.h).
#include "host/captain/tests/hub_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <thread>

namespace qv::captain::testing {
namespace {

// A POSIX socket: blocking calls with SO_RCVTIMEO, which the test reads need.
class RawSocket {
 public:
  // A failed socket() or connect() only leaves connected_ false; every later call then reports
  // failure instead of throwing.
  explicit RawSocket(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Loops because send may write only part of the bytes. MSG_NOSIGNAL turns a closed peer into an
  // error return instead of SIGPIPE ending the test process.
  bool send_all(std::string_view bytes) {
    while (connected_ && !bytes.empty()) {
      ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return connected_;
  }
  // The time left is recomputed before each recv and set as SO_RCVTIMEO, so `within` bounds the
  // whole read rather than each call. For example, with 5 s given and 3.2 s spent, the next recv
  // waits at most 1.8 s. A receive timeout gives nothing, and a reset counts as a close.
  std::optional<std::string> read_until_close(std::chrono::milliseconds within, bool head_only = false) {
    if (!connected_) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + within;
    std::string out;
    char buffer[65536];
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
      // Stopping here also keeps a zero timeval out of SO_RCVTIMEO, where zero would mean waiting
      // forever.
      if (left.count() <= 0) return std::nullopt;
      // The microseconds are split for timeval: 1,500,000 becomes 1 second and 500,000
      // microseconds.
      timeval tv{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n == 0) return out;
      if (n < 0) {
        if (errno == ECONNRESET) return out;
        return std::nullopt;
      }
      out.append(buffer, static_cast<std::size_t>(n));
      // In head-only mode, the read stops at the first blank CRLF line, because a WebSocket answer
      // never closes.
      if (head_only && out.find("\r\n\r\n") != std::string::npos) return out;
    }
  }

 private:
  int fd_;
  bool connected_ = false;
};

}  // namespace

std::optional<std::string> round_trip(std::uint16_t port, std::string_view request, std::chrono::milliseconds within) {
  RawSocket socket(port);
  if (!socket.send_all(request)) return std::nullopt;
  return socket.read_until_close(within);
}

// The pause lets the hub see the head arrive in two separate reads. The answer is read with a
// fixed 5 s deadline.
std::optional<std::string> answer_head_split(std::uint16_t port, std::string_view first, std::string_view second,
                                             std::chrono::milliseconds pause) {
  RawSocket socket(port);
  if (!socket.send_all(first)) return std::nullopt;
  std::this_thread::sleep_for(pause);
  if (!socket.send_all(second)) return std::nullopt;
  return socket.read_until_close(5s, true);
}

std::optional<std::string> answer_head(std::uint16_t port, std::string_view request) {
  RawSocket socket(port);
  if (!socket.send_all(request)) return std::nullopt;
  return socket.read_until_close(5s, true);
}

// The upgrade line can be replaced so tests can vary or break it. The key and version headers are
// fixed.
std::string upgrade_request(std::string_view target, std::string_view upgrade_line) {
  std::string out = "GET ";
  out.append(target).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n").append(upgrade_line);
  out.append("\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n");
  out.append("Sec-WebSocket-Version: 13\r\n\r\n");
  return out;
}

// ioc_ is declared before ws_ and so is constructed first, as the stream needs.
WsClient::WsClient() : ws_(ioc_) {}

// The handler captures locals by reference, so the context is run one handler at a time until it
// fires or the deadline passes. restart() is needed because an earlier run may have left the
// context stopped. On a timeout, closing the socket makes the pending operation complete, and the
// loop waits for its handler so it never runs after this frame is gone.
template <class Start>
beast::error_code WsClient::wait(Start start, std::chrono::milliseconds within) {
  bool done = false;
  beast::error_code result;
  start([&](beast::error_code ec, auto&&...) {
    done = true;
    result = ec;
  });
  ioc_.restart();
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!done && std::chrono::steady_clock::now() < deadline) ioc_.run_one_until(deadline);
  if (!done) {
    beast::get_lowest_layer(ws_).close();
    ioc_.restart();
    while (!done) ioc_.run_one();
    return net::error::timed_out;
  }
  return result;
}

std::unique_ptr<WsClient> WsClient::open(std::uint16_t port, std::string_view target) {
  std::unique_ptr<WsClient> client(new WsClient());
  auto& tcp_layer = beast::get_lowest_layer(client->ws_);
  const tcp::endpoint hub(net::ip::make_address_v4("127.0.0.1"), port);
  // A non-zero error code converts to true, so a failed connect or handshake yields nullptr.
  if (client->wait([&](auto handler) { tcp_layer.async_connect(hub, handler); }, 5s)) return nullptr;
  // Raised to 1 GiB so a large catch-up message is not refused by the client's own limit.
  client->ws_.read_message_max(std::size_t{1} << 30);
  const std::string host = "127.0.0.1:" + std::to_string(port), path(target);
  // A refused upgrade completes the handshake with an error, and open returns nullptr.
  if (client->wait([&](auto handler) { client->ws_.async_handshake(host, path, handler); }, 5s)) return nullptr;
  return client;
}

std::unique_ptr<WsClient> WsClient::member(std::uint16_t port, std::string_view pin) {
  // The pin is appended as written, with no escaping.
  return open(port, "/ws?role=member&pin=" + std::string(pin));
}

std::unique_ptr<WsClient> WsClient::captain(std::uint16_t port, std::string_view pin) {
  return open(port, "/ws?role=captain&pin=" + std::string(pin));
}

void WsClient::send(std::string_view text) {
  ws_.text(true);
  // Text frames are used, with a longer 30 s deadline for large texts. The result of the wait is
  // not returned.
  wait([&](auto handler) { ws_.async_write(net::buffer(text), handler); }, 30s);
}

void WsClient::send_binary(std::string_view bytes) {
  ws_.binary(true);
  wait([&](auto handler) { ws_.async_write(net::buffer(bytes), handler); }, 5s);
}

std::optional<std::string> WsClient::read(std::chrono::milliseconds within) {
  beast::flat_buffer buffer;
  // Any error or timeout gives nothing; otherwise the whole message is returned as bytes.
  if (wait([&](auto handler) { ws_.async_read(buffer, handler); }, within)) return std::nullopt;
  return beast::buffers_to_string(buffer.data());
}

void WsClient::close() {
  wait([&](auto handler) { ws_.async_close(websocket::close_code::normal, handler); }, 5s);
}

void RecordingLog::write(std::string_view line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.emplace_back(line);
  // Notifying while still holding the lock wakes every wait_for so it can rescan the lines.
  written_.notify_all();
}

// The predicate scans every line written so far, so a line logged before the call is found at
// once. The first match in written order is returned, or nothing when none appears within
// `within`.
std::optional<std::string> RecordingLog::wait_for(std::string_view start, std::chrono::milliseconds within) {
  std::unique_lock<std::mutex> lock(mutex_);
  std::optional<std::string> found;
  written_.wait_for(lock, within, [&] {
    for (const std::string& line : lines_) {
      if (line.starts_with(start)) {
        found = line;
        return true;
      }
    }
    return false;
  });
  return found;
}

// Returns a copy taken under the lock, so the caller can iterate while the hub keeps writing.
std::vector<std::string> RecordingLog::lines() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

}  // namespace qv::captain::testing
