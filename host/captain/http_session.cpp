// The first step of every hub connection. The head is read until its blank
// line, 4096 bytes or the peer's end of sending, within the request timeout;
// a head that arrives in several TCP segments is judged as a whole, so an
// upgrade split by the network is not mistaken for a file request.
#include "host/captain/http_session.h"

#include <string>

#include "host/captain/ws_session.h"

namespace qv::captain {

HttpSession::HttpSession(tcp::socket&& socket, std::shared_ptr<HubState> state, std::shared_ptr<HubLog> log,
                         embed::FileSet files, std::chrono::milliseconds request_timeout)
    : stream_(std::move(socket)), state_(std::move(state)), log_(std::move(log)), files_(files),
      request_timeout_(request_timeout) {}

void HttpSession::run() {
  stream_.expires_after(request_timeout_);
  read();
}

void HttpSession::read() {
  stream_.async_read_some(net::buffer(head_.data() + head_size_, head_.size() - head_size_),
                          beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
}

void HttpSession::on_read(beast::error_code ec, std::size_t bytes) {
  head_size_ += bytes;
  if (ec == net::error::eof) return on_head();  // the peer sent all it will
  if (ec) return;                                // timeout or failure: closed silently
  std::string_view head(head_.data(), head_size_);
  if (head_size_ < head_.size() && !request_head_complete(head)) return read();
  on_head();
}

void HttpSession::on_head() {
  const std::string_view bytes(head_.data(), head_size_);
  const RequestHead head = read_request_head(bytes);
  if (head.upgrade) {
    auto session = std::make_shared<WsSession>(std::move(stream_), state_, log_);
    session->start(std::string(bytes), query_value(head.path, "role"), query_value(head.path, "pin"));
    return;
  }
  answer_ = answer_file_request(head.path, files_);
  // A phone on weak Wi-Fi may take long over a big file; the request's
  // deadline does not apply to the answer.
  stream_.expires_never();
  const std::array<net::const_buffer, 2> buffers{net::buffer(answer_.head), net::buffer(answer_.body)};
  net::async_write(stream_, buffers, beast::bind_front_handler(&HttpSession::on_write, shared_from_this()));
}

void HttpSession::on_write(beast::error_code, std::size_t) {
  beast::error_code ignored;
  stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace qv::captain
