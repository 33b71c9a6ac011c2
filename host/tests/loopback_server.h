// A one-thread HTTP server on 127.0.0.1 for tests of the native HTTP client: each accepted
// connection gets the next canned response (raw bytes, sent as given), then is closed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace qm::testing_support {

class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    // address was zeroed, so sin_port is 0 and the kernel picks a free port. getsockname reads
    // that port back.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts only after port_ is set, so port() and origin() are ready as soon as the
    // constructor returns.
    thread_ = std::thread([this] { serve(); });
  }
  // stopping_ is set before the socket is shut down. The failing accept then makes serve return,
  // and join does not block.
  ~LoopbackServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Queues one raw response for the next connection. Responses are used in the order given, one
  // per connection.
  void respond(std::string raw) {
    std::lock_guard lock(mutex_);
    responses_.push_back(std::move(raw));
  }
  // A complete response with a Content-Length.
  static std::string ok(const std::string& body, int status = 200) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }
  std::string last_request() {
    std::lock_guard lock(mutex_);
    return last_request_;
  }

 private:
  // Reads until the blank line ending the headers, or until the peer stops sending. A request body
  // is not waited for. With no queued response, the connection is closed without a byte sent.
  void serve() {
    while (!stopping_) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) {
        return;
      }
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const auto got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      std::string response;
      {
        std::lock_guard lock(mutex_);
        // Each connection overwrites the last request, so last_request returns only the most
        // recent one.
        last_request_ = request;
        if (!responses_.empty()) {
          response = std::move(responses_.front());
          responses_.pop_front();
        }
      }
      std::size_t sent = 0;
      while (sent < response.size()) {
        // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE in the test
        // process. A failed send just ends this connection.
        const auto wrote = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
      }
      ::close(connection);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  // Guards responses_ and last_request_, which both the test thread and the server thread touch.
  std::mutex mutex_;
  std::deque<std::string> responses_;
  std::string last_request_;
  std::thread thread_;
};

}  // namespace qm::testing_support
