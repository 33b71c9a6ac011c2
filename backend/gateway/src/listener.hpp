// Accepts TCP connections and starts an HttpSession for each.
#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>

#include <memory>

#include "server_state.hpp"

namespace gw {

// The listener must be owned by a shared_ptr before run(), because each accept handler takes
// shared_from_this().
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(boost::asio::io_context& io, boost::asio::ip::tcp::endpoint endpoint, std::shared_ptr<ServerState> state);
  void run() { do_accept(); }

 private:
  void do_accept();
  void on_accept(boost::beast::error_code ec, boost::asio::ip::tcp::socket socket);
  // This is held by reference, so the io_context must outlive the listener and every socket it
  // accepts.
  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<ServerState> state_;
};

}  // namespace gw
