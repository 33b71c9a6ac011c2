/*
 * Runs the browser sign-in's loopback listener on one shared asio thread and hands its single
 * outcome to a waiting caller through a Channel. oauth_listen checks the state, opens a port and
 * posts a Listener. The Listener serves connections one at a time until a callback request, its
 * lifetime timer or an accept failure yields a result. oauth_wait then blocks on the Channel for
 * that result. OAuth tracks the current channel under its lock, so a new listen cancels the
 * previous one, and shutdown cancels everything and joins the thread.
 */
#include "oauth/sign_in.h"

#include <array>
#include <boost/asio.hpp>
#include <thread>
#include <utility>

#include "oauth/callback.h"

namespace qm {
namespace oauth {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// The one network thread every listener runs on; it exists from the first sign-in on.
class Runtime {
 public:
  // The work guard keeps io.run from returning while no listener has pending work, so the thread
  // stays up between sign-ins.
  Runtime() : guard_(asio::make_work_guard(io)), thread_([this] { run(); }) {}
  ~Runtime() { stop(); }
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void stop() {
    // Releasing the guard and stopping io makes run return and the loop end, so the join
    // completes. A second call finds the thread no longer joinable.
    guard_.reset();
    io.stop();
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  asio::io_context io;

 private:
  void run() {
    while (!io.stopped()) {
      try {
        io.run();
      } catch (...) {  // a handler's failure must not end the sign-in thread
      }
    }
  }

  asio::executor_work_guard<asio::io_context::executor_type> guard_;
  std::thread thread_;
};

bool Channel::send(Result<std::string> result) {
  const std::lock_guard guard(lock_);
  // Only the first outcome is kept; a send after close, after receive or after an earlier send
  // returns false.
  if (closed_ || outcome_) {
    return false;
  }
  outcome_ = std::move(result);
  ready_.notify_all();
  return true;
}

void Channel::close() {
  std::function<void()> stop;
  {
    const std::lock_guard guard(lock_);
    if (closed_) {
      return;
    }
    closed_ = true;
    if (!outcome_) {
      outcome_ = Result<std::string>(Error{"cancelled"});
    }
    // The stop callback is taken under the lock but called after the lock is released, so it runs
    // at most once and without the lock held.
    stop = std::move(stop_);
    ready_.notify_all();
  }
  if (stop) {
    stop();
  }
}

Result<std::string> Channel::receive(std::chrono::milliseconds limit) {
  std::function<void()> stop;
  std::optional<Result<std::string>> outcome;
  {
    std::unique_lock guard(lock_);
    // If no outcome arrives within limit, the result becomes "timeout". Receiving also closes the
    // channel, so a late send is refused and the listener is stopped.
    ready_.wait_for(guard, limit, [this] { return outcome_.has_value(); });
    if (!outcome_) {
      outcome_ = Result<std::string>(Error{"timeout"});
    }
    outcome = outcome_;
    closed_ = true;
    stop = std::move(stop_);
  }
  if (stop) {
    stop();
  }
  return std::move(*outcome);
}

bool Channel::closed() {
  const std::lock_guard guard(lock_);
  return closed_;
}

void Channel::on_close(std::function<void()> stop) {
  {
    const std::lock_guard guard(lock_);
    // A callback registered after close runs at once, so the listener of an already-closed channel
    // is still stopped.
    if (!closed_) {
      stop_ = std::move(stop);
      return;
    }
  }
  stop();
}

namespace {

// One sign-in's listener. Every member is touched only on the runtime's thread. Connections are
// handled one at a time, in arrival order, each within the read time-out.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(asio::io_context& io, tcp::acceptor acceptor, std::string state,
           std::shared_ptr<Channel> channel, Timing timing, std::function<void()> on_result)
      : acceptor_(std::move(acceptor)),
        connection_(io),
        deadline_(io),
        connection_timer_(io),
        state_(std::move(state)),
        channel_(std::move(channel)),
        timing_(timing),
        on_result_(std::move(on_result)) {}

  void start() {
    if (stopped_) {
      return;
    }
    deadline_.expires_after(timing_.lifetime);
    // Each handler holds a shared_ptr to the listener, which keeps it alive while any operation is
    // pending.
    deadline_.async_wait([self = shared_from_this()](const error_code& error) {
      if (!error && !self->stopped_) {
        self->finish(Result<std::string>(Error{"timeout"}));
      }
    });
    accept();
  }

  void stop() {
    if (stopped_) {
      return;
    }
    stopped_ = true;
    error_code ignored;
    // Closing the acceptor and socket and cancelling both timers makes every pending handler run
    // with an error, and each handler returns early on stopped_.
    acceptor_.close(ignored);
    connection_.close(ignored);
    deadline_.cancel();
    connection_timer_.cancel();
  }

 private:
  void accept() {
    acceptor_.async_accept(connection_, [self = shared_from_this()](const error_code& error) {
      self->on_accept(error);
    });
  }

  void on_accept(const error_code& error) {
    if (stopped_) {
      return;
    }
    if (error) {
      finish(Result<std::string>(Error{"sign-in listener failed"}));
      return;
    }
    request_.clear();
    // Each connection gets a number. The timer closes the socket only if that number is still
    // current, so a leftover timer cannot close a later connection.
    const auto connection = ++connections_;
    connection_timer_.expires_after(timing_.read_timeout);
    connection_timer_.async_wait([self = shared_from_this(), connection](const error_code& e) {
      if (!e && connection == self->connections_) {
        error_code ignored;
        self->connection_.close(ignored);  // the pending read or write ends with an error
      }
    });
    read();
  }

  void read() {
    connection_.async_read_some(
        asio::buffer(chunk_),
        [self = shared_from_this()](const error_code& error, std::size_t size) {
          self->on_read(error, size);
        });
  }

  void on_read(const error_code& error, std::size_t size) {
    if (stopped_) {
      return;
    }
    if (!error) {
      // Chunks accumulate until the blank line or kHeaderLimit is reached. An end of stream also
      // gets the request judged as received so far.
      request_.append(chunk_.data(), size);
      if (!request_complete(request_)) {
        read();
        return;
      }
    } else if (error != asio::error::eof) {
      next_connection();  // timed out or broken: nothing is judged, nothing answered
      return;
    }
    auto result = read_callback(request_, state_);
    // answer_ is a member so that the buffer outlives the asynchronous write.
    answer_ = callback_answer(result.has_value());
    asio::async_write(connection_, asio::buffer(answer_),
                      [self = shared_from_this(), result = std::move(result)](
                          const error_code& write_error, std::size_t) mutable {
                        self->on_answered(write_error, std::move(result));
                      });
  }

  // A write error is ignored: read_callback has already decided the outcome.
  void on_answered(const error_code&, std::optional<Result<std::string>> result) {
    if (stopped_) {
      return;
    }
    if (result) {
      close_connection();
      finish(std::move(*result));
      return;
    }
    next_connection();
  }

  void close_connection() {
    // Bumping the counter voids the pending read timer, even if the cancel comes too late.
    ++connections_;  // the connection's timer no longer applies
    connection_timer_.cancel();
    error_code ignored;
    connection_.shutdown(tcp::socket::shutdown_both, ignored);
    connection_.close(ignored);
  }

  void next_connection() {
    close_connection();
    accept();
  }

  void finish(Result<std::string> result) {
    // on_result runs only when the channel accepted the result, not when the channel was already
    // closed or filled.
    if (channel_->send(std::move(result)) && on_result_) {
      on_result_();
    }
    stop();
  }

  tcp::acceptor acceptor_;
  tcp::socket connection_;
  asio::steady_timer deadline_;
  asio::steady_timer connection_timer_;
  std::string state_;
  std::shared_ptr<Channel> channel_;
  Timing timing_;
  std::function<void()> on_result_;
  std::array<char, kReadChunk> chunk_{};
  std::string request_;
  std::string answer_;
  std::uint64_t connections_ = 0;
  bool stopped_ = false;
};

}  // namespace
}  // namespace oauth

OAuth::OAuth(oauth::Timing timing) : timing(timing) {}

OAuth::~OAuth() { shutdown(); }

void OAuth::shutdown() {
  // Setting shut_down makes every later oauth_listen fail. The channel is closed first, which
  // wakes a blocked waiter, and the thread is joined outside the lock.
  std::unique_ptr<oauth::Runtime> stopping;
  std::shared_ptr<oauth::Channel> last;
  {
    const std::lock_guard guard(lock);
    shut_down = true;
    stopping = std::move(runtime);
    last = std::move(current);
    pending.reset();
  }
  if (last) {
    last->close();  // a waiter still blocked ends with "cancelled"
  }
  if (stopping) {
    stopping->stop();
  }
}

Result<std::uint16_t> oauth_listen(OAuth& oauth, const std::string& state,
                                   std::function<void()> on_result) {
  namespace asio = boost::asio;
  using asio::ip::tcp;
  static const Error kCannotOpen{"could not open the sign-in listener"};

  if (!oauth::valid_state(state)) {
    return Error{"refused: malformed state"};
  }
  asio::io_context* io = nullptr;
  {
    const std::lock_guard guard(oauth.lock);
    if (oauth.shut_down) {
      return kCannotOpen;
    }
    if (!oauth.runtime) {
      oauth.runtime = std::make_unique<oauth::Runtime>();
    }
    io = &oauth.runtime->io;
  }

  tcp::acceptor acceptor(*io);
  boost::system::error_code error;
  acceptor.open(tcp::v4(), error);
  if (!error) {
    // Port 0 on loopback lets the system pick a free port, which local_endpoint reads back; a zero
    // port counts as failure.
    acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), 0), error);
  }
  if (!error) {
    acceptor.listen(asio::socket_base::max_listen_connections, error);
  }
  const auto port = error ? 0 : acceptor.local_endpoint(error).port();
  if (error || port == 0) {
    return kCannotOpen;
  }

  auto channel = std::make_shared<oauth::Channel>();
  auto listener = std::make_shared<oauth::Listener>(*io, std::move(acceptor), state, channel,
                                                    oauth.timing, std::move(on_result));
  // Closing the channel posts stop onto the runtime thread, the only thread that touches the
  // listener. The weak_ptr lets a finished listener be freed rather than kept alive by the
  // channel.
  channel->on_close([io, weak = std::weak_ptr<oauth::Listener>(listener)] {
    asio::post(*io, [weak] {
      if (const auto alive = weak.lock()) {
        alive->stop();
      }
    });
  });

  std::shared_ptr<oauth::Channel> replaced;
  {
    const std::lock_guard guard(oauth.lock);
    // Checked again because shutdown may have run since the first lock; the listener is then
    // dropped without starting.
    if (oauth.shut_down) {
      return kCannotOpen;
    }
    // The new channel becomes both current, which a later listen or shutdown closes, and pending,
    // which oauth_wait takes.
    replaced = std::exchange(oauth.current, channel);
    oauth.pending = channel;
    asio::post(*io, [listener] { listener->start(); });
  }
  if (replaced) {
    replaced->close();  // its listener stops; a wait still on it ends with "cancelled"
  }
  return port;
}

Result<std::string> oauth_wait(OAuth& oauth) {
  std::shared_ptr<oauth::Channel> channel;
  {
    const std::lock_guard guard(oauth.lock);
    // Taking pending leaves it empty, so only one oauth_wait per listen gets the channel; a second
    // one gets "no sign-in in progress".
    channel = std::move(oauth.pending);
    oauth.pending.reset();
  }
  if (!channel) {
    return Error{"no sign-in in progress"};
  }
  // receive closes the channel, so the listener also stops on a timeout.
  return channel->receive(oauth.timing.wait_limit);
}

}  // namespace qm
