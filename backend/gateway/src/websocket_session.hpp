// One realtime WebSocket: reads frames and hands them to the hub, writes one frame at a time
// with a bounded queue behind it, and closes on a missed heartbeat or a flooded queue.
#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <string>

#include "caller.hpp"

namespace gw {

class RealtimeHub;

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
 public:
  WebSocketSession(boost::asio::ip::tcp::socket&& socket, std::shared_ptr<RealtimeHub> hub, Caller caller);
  void run(boost::beast::http::request<boost::beast::http::string_body> upgrade);
  void send(std::shared_ptr<const std::string> frame);
  void close();
  Caller caller;  // the socket's current identity; access_token messages replace it
  std::uint64_t id() const { return id_; }
  bool is_open() const { return open_; }

 private:
  void on_accept(boost::beast::error_code ec);
  void do_read();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void do_write();
  void on_write(boost::beast::error_code ec, std::size_t bytes);
  void arm_heartbeat_timer();
  void finish();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::shared_ptr<RealtimeHub> hub_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  boost::asio::steady_timer heartbeat_timer_;
  std::uint64_t id_;
  bool open_ = false;
  bool finished_ = false;
};

}  // namespace gw
