// Request limits that outlast one request: token buckets per key (a client address, an e-mail
// address) and a gate that bounds how many memory-hard password hashes run at once.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace gw {

// A bucket holds up to `burst` tokens and gains `per_hour` of them an hour.
struct Rate {
  double burst = 1;
  double per_hour = 1;
};

class RateLimiter {
 public:
  using Clock = std::function<double()>;  // seconds on a clock that never goes back
  RateLimiter(Rate rate, Clock clock);
  // Takes one token from key's bucket; false (and nothing taken) when it is empty.
  bool take(const std::string& key);
  // Seconds until key's bucket holds a token again (0 when it holds one now).
  [[nodiscard]] double wait_seconds(const std::string& key);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  Bucket& refreshed(const std::string& key, double now);
  void forget_full_buckets(double now);

  Rate rate_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::size_t prune_at_;
};

// At most `slots` holders at once and at most `queue` more waiting; beyond that enter() refuses at once.
class ConcurrencyGate {
 public:
  class Ticket {
   public:
    explicit Ticket(ConcurrencyGate* gate) : gate_(gate) {}
    Ticket(Ticket&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    Ticket& operator=(Ticket&&) = delete;
    ~Ticket();

   private:
    ConcurrencyGate* gate_;
  };
  ConcurrencyGate(std::size_t slots, std::size_t queue) : slots_(slots), queue_(queue) {}
  std::optional<Ticket> enter();
  [[nodiscard]] std::size_t waiting();

 private:
  void leave();
  std::size_t slots_;
  std::size_t queue_;
  std::size_t active_ = 0;
  std::size_t waiting_ = 0;
  std::mutex mutex_;
  std::condition_variable freed_;
};

double steady_seconds();

}  // namespace gw
