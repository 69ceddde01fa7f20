// The hub's WebSocket connections, in the shape of Beast's chat example: one
// named handler per asynchronous step, and a queue behind the one write in
// flight. All handlers of a connection run on its strand; other connections
// reach it only through deliver(), which posts to that strand.
#include "host/captain/ws_session.h"

#include <chrono>
#include <limits>

namespace qv::captain {
namespace {

constexpr std::size_t kKeptReadBytes = std::size_t{1} << 20;

bool is_local(const tcp::endpoint& peer) {
  const auto address = peer.address();
  if (address.is_v4()) return address.to_v4().to_bytes()[0] == 127;
  return address.is_v6() && address.to_v6().is_loopback();
}

std::string peer_text(const tcp::endpoint& peer) {
  const auto address = peer.address();
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return host + ":" + std::to_string(peer.port());
}

}  // namespace

WsSession::WsSession(beast::tcp_stream&& stream, std::shared_ptr<HubState> state, std::shared_ptr<HubLog> log)
    : ws_(std::move(stream)), state_(std::move(state)), log_(std::move(log)) {}

// A connection that fails in any step, the handshake included, ends here at
// the latest, so a member's leaving always reaches the captain.
WsSession::~WsSession() { end(EndReason::stopped); }

void WsSession::start(std::string request, std::string_view role, std::string_view pin) {
  beast::error_code ec;
  const tcp::endpoint peer = beast::get_lowest_layer(ws_).socket().remote_endpoint(ec);
  peer_ = ec ? "unknown" : peer_text(peer);
  who_ = state_->admit(role, pin, !ec && is_local(peer), weak_from_this());
  if (!who_.admitted()) {
    log_->write(refuse_line(who_, peer_));
    // Refused before any handshake: no answer at all, just the close.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
    return;
  }
  log_->write(connect_line(who_, peer_));
  // The captain is this PC's own page, the one that seals: being slow is
  // no reason to cut the whole shop off from it.
  if (who_.role == Admission::Role::captain) queue_ = OutgoingQueue(std::numeric_limits<std::size_t>::max());
  request_ = std::move(request);
  // The request's own deadline ends here; the WebSocket layer keeps the
  // handshake's, and an open connection has none, like a member's idle phone.
  beast::get_lowest_layer(ws_).expires_never();
  ws_.set_option(websocket::stream_base::timeout{
      std::chrono::seconds(10),          // handshake
      websocket::stream_base::none(),    // idle
      false,                             // keep-alive pings
  });
  ws_.read_message_max(who_.role == Admission::Role::captain ? kCaptainMessageMaxBytes : kMemberMessageMaxBytes);
  ws_.async_accept(net::buffer(request_), beast::bind_front_handler(&WsSession::on_accept, shared_from_this()));
}

void WsSession::on_accept(beast::error_code ec) {
  request_ = {};
  if (ec) return end(EndReason::handshake_failed, ec.message());
  read();
}

void WsSession::read() {
  // One big message must not keep its memory for the connection's life.
  if (incoming_.capacity() > kKeptReadBytes)
    std::string().swap(incoming_);
  else
    incoming_.clear();
  reading_.emplace(incoming_);
  ws_.async_read(*reading_, beast::bind_front_handler(&WsSession::on_read, shared_from_this()));
}

void WsSession::on_read(beast::error_code ec, std::size_t) {
  if (ec == websocket::error::closed) return end(EndReason::closed);
  if (ec) return end(EndReason::read_failed, ec.message());
  // Only text frames carry messages; the page never sends binary ones.
  if (ws_.got_text()) {
    reading_.reset();
    if (who_.role == Admission::Role::captain)
      state_->from_captain(std::move(incoming_));
    else
      state_->from_member(who_.member_id, incoming_);
  }
  read();
}

void WsSession::deliver(std::shared_ptr<const std::string> text) {
  net::post(ws_.get_executor(),
            beast::bind_front_handler(&WsSession::on_deliver, shared_from_this(), std::move(text)));
}

void WsSession::on_deliver(std::shared_ptr<const std::string> text) {
  if (ended_) return;
  const bool idle = queue_.empty();
  if (!queue_.push(std::move(text))) return drop_for_not_reading();
  if (idle) write_front();
}

void WsSession::write_front() {
  ws_.text(true);
  ws_.async_write(net::buffer(queue_.front()), beast::bind_front_handler(&WsSession::on_write, shared_from_this()));
}

void WsSession::on_write(beast::error_code ec, std::size_t) {
  if (ec) {
    // Closing the socket fails the pending read, which ends the connection.
    beast::get_lowest_layer(ws_).close();
    return end(EndReason::write_failed, ec.message());
  }
  queue_.pop();
  if (!queue_.empty() && !ended_) write_front();
}

// Its texts would otherwise pile up in the hub's memory for as long as it
// stays connected; the others never wait on it, since each has its own queue.
void WsSession::drop_for_not_reading() {
  const std::string waiting = std::to_string(queue_.bytes()) + " bytes waiting";
  beast::get_lowest_layer(ws_).close();
  end(EndReason::queue_full, waiting);
}

void WsSession::end(EndReason why, std::string_view detail) {
  if (ended_) return;
  ended_ = true;
  if (who_.admitted()) log_->write(disconnect_line(who_, peer_, why, detail));
  // The queue stays: a write in flight still reads its front.
  state_->leave(who_);
}

}  // namespace qv::captain
