/*
 * Opens a listening TCP socket when constructed and, once run, accepts connections in an endless
 * asynchronous loop. Each accepted socket goes, with the shared server state, to a new
 * HttpSession. Every pending accept holds a shared pointer to the listener, which keeps it alive
 * while the loop runs.
 */
#include "listener.hpp"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>

#include "http_session.hpp"
#include "log.hpp"

namespace gw {

Listener::Listener(boost::asio::io_context& io, boost::asio::ip::tcp::endpoint endpoint, std::shared_ptr<ServerState> state)
    : io_(io), acceptor_(io), state_(std::move(state)) {
  // These calls throw on failure, such as a port already in use, so construction stops and main
  // reports that it could not start.
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(boost::asio::socket_base::max_listen_connections);
}

void Listener::do_accept() {
  acceptor_.async_accept(io_, boost::beast::bind_front_handler(&Listener::on_accept, shared_from_this()));
}

void Listener::on_accept(boost::beast::error_code ec, boost::asio::ip::tcp::socket socket) {
  // An aborted accept means the acceptor was closed or cancelled, and returning without re-arming
  // ends the loop.
  if (ec == boost::asio::error::operation_aborted) return;
  if (ec) {
    // Out of descriptors and the like: log once per failure and keep accepting.
    log_line() << "[gateway] accept failed: " << ec.message();
  } else {
    std::make_shared<HttpSession>(std::move(socket), state_)->run();
  }
  do_accept();
}

}  // namespace gw
