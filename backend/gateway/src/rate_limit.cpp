/*
 * Keeps token buckets per key and a gate that bounds concurrent work; both can be called from
 * several threads because each access holds the object's mutex. Buckets are never refilled by a
 * timer: each call tops up the key's bucket from the time elapsed on the injected clock, and
 * buckets that have fully refilled are pruned when the map grows large. set_auth_limit parses a
 * command-line setting into one of the named auth rates.
 */
#include "rate_limit.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <utility>

#include "limits.hpp"

namespace gw {

namespace {
// Keys are cheap to make (any e-mail text), so idle buckets are dropped once there are this many.
constexpr std::size_t kPruneAbove = 20000;
}  // namespace

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

RateLimiter::RateLimiter(Rate rate, Clock clock) : rate_(rate), clock_(std::move(clock)), prune_at_(kPruneAbove) {}

RateLimiter::Bucket& RateLimiter::refreshed(const std::string& key, double now) {
  // A new key starts full. Example: with burst 5 and 60 per hour, a bucket left at 0 tokens has
  // 0.5 after 30 seconds and never holds more than 5.
  auto [it, inserted] = buckets_.try_emplace(key, Bucket{rate_.burst, now});
  if (!inserted) {
    auto& b = it->second;
    b.tokens = std::min(rate_.burst, b.tokens + (now - b.at) * rate_.per_hour / 3600.0);
    b.at = now;
  }
  return it->second;
}

void RateLimiter::forget_full_buckets(double now) {
  // A bucket that has refilled says nothing a new bucket would not.
  std::erase_if(buckets_, [&](const auto& entry) {
    return entry.second.tokens + (now - entry.second.at) * rate_.per_hour / 3600.0 >= rate_.burst;
  });
}

bool RateLimiter::take(const std::string& key) {
  std::lock_guard lock(mutex_);
  double now = clock_();
  if (buckets_.size() > prune_at_) {
    forget_full_buckets(now);
    // Pruning again only after as many new keys again keeps a flood of keys linear.
    prune_at_ = std::max(kPruneAbove, 2 * buckets_.size());
  }
  auto& bucket = refreshed(key, now);
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

double RateLimiter::wait_seconds(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto& bucket = refreshed(key, clock_());
  if (bucket.tokens >= 1.0 || rate_.per_hour <= 0) return 0;
  // Example: 0.5 tokens at 60 per hour gives (1 - 0.5) * 3600 / 60 = 30 seconds; a rate of zero or
  // less reports 0.
  return (1.0 - bucket.tokens) * 3600.0 / rate_.per_hour;
}

ConcurrencyGate::Ticket::~Ticket() {
  if (gate_) gate_->leave();
}

std::optional<ConcurrencyGate::Ticket> ConcurrencyGate::enter() {
  std::unique_lock lock(mutex_);
  // Example: with 2 slots and a queue of 1, a third caller blocks until a ticket is released and a
  // fourth is refused at once.
  if (active_ >= slots_) {
    if (waiting_ >= queue_) return std::nullopt;
    ++waiting_;
    freed_.wait(lock, [&] { return active_ < slots_; });
    --waiting_;
  }
  ++active_;
  // The temporary Ticket is moved into the optional, and the move nulls the temporary's gate, so
  // only the returned ticket calls leave().
  return Ticket(this);
}

std::size_t ConcurrencyGate::waiting() {
  std::lock_guard lock(mutex_);
  return waiting_;
}

void ConcurrencyGate::leave() {
  {
    std::lock_guard lock(mutex_);
    --active_;
  }
  // The notify happens after the lock is released, and the woken waiter rechecks active_ < slots_
  // for itself.
  freed_.notify_one();
}

namespace limits {

bool set_auth_limit(AuthLimits& limits, std::string_view setting) {
  auto eq = setting.find('=');
  // The slash is searched for from the '=' onward. Example: "signins_per_client=5/60" gives the
  // name signins_per_client, burst 5 and per_hour 60.
  auto slash = setting.find('/', eq == std::string_view::npos ? 0 : eq);
  if (eq == std::string_view::npos || slash == std::string_view::npos) return false;
  auto name = setting.substr(0, eq);
  auto number = [](std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must parse and be above zero, so "5x", "0" and "-1" are all refused.
    return ec == std::errc{} && end == text.data() + text.size() && out > 0;
  };
  Rate rate;
  if (!number(setting.substr(eq + 1, slash - eq - 1), rate.burst) || !number(setting.substr(slash + 1), rate.per_hour)) {
    return false;
  }
  const std::pair<std::string_view, Rate*> named[] = {
      {"signups_per_client", &limits.signups_per_client}, {"signins_per_client", &limits.signins_per_client},
      {"signins_per_address", &limits.signins_per_address}, {"mails_per_client", &limits.mails_per_client},
      {"mails_per_address", &limits.mails_per_address},   {"verifies_per_client", &limits.verifies_per_client},
      {"updates_per_client", &limits.updates_per_client}};
  for (auto [known, target] : named) {
    if (known == name) {
      *target = rate;
      return true;
    }
  }
  // An unknown name is refused, and main turns that refusal into the usage text with exit code 2.
  return false;
}

}  // namespace limits
}  // namespace gw
