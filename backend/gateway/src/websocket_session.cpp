/*
 * Runs one realtime websocket connection. run accepts the upgrade, and on_accept starts the
 * heartbeat timer and the read loop. Each frame re-arms the timer and goes to the hub, while send
 * queues outgoing frames and writes them one at a time. close and finish tear the session down,
 * and the hub is told once. Pending reads and writes hold shared_from_this, so the session lives
 * while they are outstanding, but the timer holds only a weak pointer.
 */
#include "websocket_session.hpp"


#include "limits.hpp"
#include "log.hpp"
#include "realtime_hub.hpp"

namespace gw {

namespace websocket = boost::beast::websocket;

namespace {
// Atomic so sessions created on different threads get distinct ids, starting at 1, used in log
// lines.
std::atomic<std::uint64_t> next_socket_id{1};
}

WebSocketSession::WebSocketSession(boost::asio::ip::tcp::socket&& socket, std::shared_ptr<RealtimeHub> hub, Caller caller_)
    : caller(std::move(caller_)),
      ws_(std::move(socket)),
      hub_(std::move(hub)),
      heartbeat_timer_(ws_.get_executor()),
      id_(next_socket_id++) {}

void WebSocketSession::run(boost::beast::http::request<boost::beast::http::string_body> upgrade) {
  ws_.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::server));
  // A larger message fails the read with message_too_big, which on_read logs.
  ws_.read_message_max(limits::kMaxWsMessageBytes);
  ws_.async_accept(upgrade, boost::beast::bind_front_handler(&WebSocketSession::on_accept, shared_from_this()));
}

void WebSocketSession::on_accept(boost::beast::error_code ec) {
  if (ec) return finish();
  open_ = true;
  arm_heartbeat_timer();
  do_read();
}

void WebSocketSession::arm_heartbeat_timer() {
  // A client that sends nothing (not even heartbeats) for this long is gone.
  heartbeat_timer_.expires_after(limits::kWsHeartbeatTimeout);
  // expires_after cancels the previous wait, whose handler then sees an error and returns, so each
  // frame received pushes the deadline back.
  heartbeat_timer_.async_wait([weak = weak_from_this()](boost::beast::error_code ec) {
    if (ec) return;
    if (auto self = weak.lock()) {
      log_line() << "[realtime] socket " << self->id_ << " missed its heartbeat; closing";
      self->close();
    }
  });
}

void WebSocketSession::do_read() {
  ws_.async_read(buffer_, boost::beast::bind_front_handler(&WebSocketSession::on_read, shared_from_this()));
}

void WebSocketSession::on_read(boost::beast::error_code ec, std::size_t) {
  if (ec) {
    if (ec == websocket::error::message_too_big) {
      log_line() << "[realtime] socket " << id_ << " sent a frame above the limit; closing";
    }
    return finish();
  }
  arm_heartbeat_timer();
  // The frame is copied and the buffer consumed before the hub runs, so the next read starts empty
  // even if the hub throws.
  std::string frame = boost::beast::buffers_to_string(buffer_.data());
  bool binary = ws_.got_binary();
  buffer_.consume(buffer_.size());
  try {
    hub_->on_frame(shared_from_this(), frame, binary);
  } catch (const std::exception& e) {
    // Whatever a client sends must not take the gateway down: drop the frame, say why.
    log_line() << "[realtime] socket " << id_ << " frame refused: " << e.what();
    send(std::make_shared<const std::string>(R"([null,null,"phoenix","phx_error",{"reason":"frame refused"}])"));
  }
  // The read loop stops once close or finish has cleared open_.
  if (open_) do_read();
}

void WebSocketSession::send(std::shared_ptr<const std::string> frame) {
  // Frames sent after close are dropped.
  if (!open_) return;
  // A client that lets kMaxWsQueuedMessages frames pile up is closed instead of buffering without
  // limit.
  if (queue_.size() >= limits::kMaxWsQueuedMessages) {
    log_line() << "[realtime] socket " << id_ << " is not reading; closing";
    return close();
  }
  queue_.push_back(std::move(frame));
  // A write starts only when the queue was empty; otherwise on_write chains the next one, since
  // only one async_write may be outstanding.
  if (queue_.size() == 1) do_write();
}

void WebSocketSession::do_write() {
  ws_.text(true);
  // The buffer points into the queued string, which stays at the front until on_write pops it.
  ws_.async_write(boost::asio::buffer(*queue_.front()),
                  boost::beast::bind_front_handler(&WebSocketSession::on_write, shared_from_this()));
}

void WebSocketSession::on_write(boost::beast::error_code ec, std::size_t) {
  if (ec) return finish();
  queue_.pop_front();
  if (!queue_.empty() && open_) do_write();
  // Once closed, any frames still waiting are discarded.
  if (!open_) queue_.clear();
}

void WebSocketSession::close() {
  if (!open_) return;
  open_ = false;
  heartbeat_timer_.cancel();
  // finish runs when the close completes, whatever its error.
  ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](boost::beast::error_code) { self->finish(); });
}

// finished_ makes this run once, although failed accept, read errors, write errors and close
// completion all lead here.
void WebSocketSession::finish() {
  if (finished_) return;
  finished_ = true;
  open_ = false;
  heartbeat_timer_.cancel();
  hub_->on_socket_closed(this);
}

}  // namespace gw
