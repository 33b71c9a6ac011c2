// The browser sign-in: a one-shot loopback listener that waits for the provider's redirect and a
// one-shot channel that carries its single result to `oauth_wait`.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "lib/result.h"

namespace qm {

namespace oauth {

struct Timing {
  // How long a listener lives after `oauth_listen`.
  std::chrono::milliseconds lifetime{std::chrono::seconds(300)};
  // How long `oauth_wait` waits; a little over the lifetime so the listener's own "timeout" wins.
  std::chrono::milliseconds wait_limit{std::chrono::seconds(305)};
  // How long one callback connection may take to send its request; a silent or dribbling
  // connection is closed after this so it cannot hold back the real redirect behind it.
  std::chrono::milliseconds read_timeout{std::chrono::seconds(5)};
};

// The channel between one listener and its waiter. Exactly one outcome is ever delivered: the
// listener's result, or "cancelled" when the sign-in was replaced or abandoned.
class Channel {
 public:
  // The listener's side. False when the receiver is gone (the result is dropped).
  bool send(Result<std::string> result);
  // The receiver's side: closes the channel; the listener is told to stop.
  void close();
  // Blocks until the outcome or the limit ("timeout"); closes the channel either way.
  Result<std::string> receive(std::chrono::milliseconds limit);
  bool closed();
  // Called once when the receiver closes, so the listener stops at once.
  void on_close(std::function<void()> stop);

 private:
  std::mutex lock_;
  std::condition_variable ready_;
  std::optional<Result<std::string>> outcome_;
  bool closed_ = false;
  std::function<void()> stop_;
};

class Runtime;

}  // namespace oauth

// The shared sign-in state: at most one pending sign-in, guarded by `lock`, which is held only to
// swap the entry. `current` stays set while a sign-in is waited on, so a newer `oauth_listen`
// can still end it.
struct OAuth {
  explicit OAuth(oauth::Timing timing = {});
  ~OAuth();
  OAuth(const OAuth&) = delete;
  OAuth& operator=(const OAuth&) = delete;

  // Stops every listener and the network thread; later listens fail. Called before the window goes.
  void shutdown();

  const oauth::Timing timing;
  std::mutex lock;
  std::shared_ptr<oauth::Channel> pending;  // not yet taken by `oauth_wait`
  std::shared_ptr<oauth::Channel> current;  // the newest sign-in, taken or not
  std::unique_ptr<oauth::Runtime> runtime;
  bool shut_down = false;
};

// Opens a listener on 127.0.0.1 for `state` and answers its port. `on_result` runs (on the
// listener's thread) once a callback produced a result: the window is brought to the front there.
Result<std::uint16_t> oauth_listen(OAuth& oauth, const std::string& state,
                                   std::function<void()> on_result);

// Waits for the pending sign-in's result: the authorization code, or its failure text.
Result<std::string> oauth_wait(OAuth& oauth);

}  // namespace qm
