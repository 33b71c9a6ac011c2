// One HTTP connection: reads a request, answers it (database work runs on the worker pool),
// keeps the connection alive, and hands WebSocket upgrades to the realtime hub.
#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "http_types.hpp"
#include "router.hpp"
#include "server_state.hpp"

namespace gw {

namespace beast = boost::beast;
namespace http = beast::http;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket&& socket, std::shared_ptr<ServerState> state);
  void run();

 private:
  void do_read();
  void on_read(beast::error_code ec, std::size_t bytes);
  void dispatch(Request request, Route route);
  void send(Response response);
  void on_write(bool keep_alive, beast::error_code ec, std::size_t bytes);
  void fail_early(int status, const std::string& message);
  void drain();

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<ServerState> state_;
  std::shared_ptr<http::response<http::string_body>> response_;
  // For the request log line.
  std::string log_method_;
  std::string log_path_;
  std::int64_t started_us_ = 0;
  bool keep_alive_ = false;
  bool draining_ = false;
  std::vector<char> drain_buffer_;
  std::size_t drained_bytes_ = 0;
};

// The pure request handler used by the sessions and the unit tests for everything that does
// not touch the database or the realtime hub.
std::optional<Response> handle_without_database(const Request& request, const Route& route, const Config& config);
void add_cors_headers(Response& response);

}  // namespace gw
