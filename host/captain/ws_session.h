// One WebSocket connection of the hub, captain or member: admitted before
// its handshake, then relaying texts until it ends. One read and at most one
// write are in flight; texts for it wait in its own queue.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "host/captain/beast.h"
#include "host/captain/hub_log.h"
#include "host/captain/hub_state.h"
#include "host/captain/outgoing_queue.h"

namespace qv::captain {

// The largest message the hub reads from a captain: one "events" message
// carries a member's whole copy of the shop's log when it is out of step.
inline constexpr std::size_t kCaptainMessageMaxBytes = std::size_t{1} << 30;
// The largest message from a member: a hello, a command, an open sale.
inline constexpr std::size_t kMemberMessageMaxBytes = std::size_t{256} << 20;

class WsSession : public Outbox, public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(beast::tcp_stream&& stream, std::shared_ptr<HubState> state, std::shared_ptr<HubLog> log);
  ~WsSession() override;

  // `request` holds the bytes already read; the handshake reads the rest.
  void start(std::string request, std::string_view role, std::string_view pin);

  void deliver(std::shared_ptr<const std::string> text) override;

 private:
  void on_accept(beast::error_code ec);
  void read();
  void on_read(beast::error_code ec, std::size_t bytes);
  void on_deliver(std::shared_ptr<const std::string> text);
  void write_front();
  void on_write(beast::error_code ec, std::size_t bytes);
  void drop_for_not_reading();
  void end(EndReason why, std::string_view detail = {});

  websocket::stream<beast::tcp_stream> ws_;
  std::shared_ptr<HubState> state_;
  std::shared_ptr<HubLog> log_;
  std::string peer_;  // for the log
  Admission who_;
  bool ended_ = false;
  std::string request_;
  std::string incoming_;
  std::optional<net::dynamic_string_buffer<char, std::char_traits<char>, std::allocator<char>>> reading_;
  OutgoingQueue queue_{kMemberBacklogMaxBytes};
};

}  // namespace qv::captain
