/*
 * Keeps a registry of page listeners by numeric id and forwards emitted events to one sink, but
 * only for events that somebody listens to. One mutex guards the sink, the id counter and the
 * listener map.
 */
#include "lib/events.h"

#include <algorithm>

namespace qm {

bool is_event_name(std::string_view name) {
  if (name.empty() || name.size() > 64) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '/';
  });
}

void EventHub::set_sink(Sink sink) {
  const std::lock_guard guard(lock_);
  sink_ = std::move(sink);
}

// Ids start at 1 and only grow, so each listen gets a fresh id, even when the same event is
// listened to twice.
Result<std::uint64_t> EventHub::listen(const std::string& event) {
  if (!is_event_name(event)) {
    return Error{"refused: not an event name"};
  }
  const std::lock_guard guard(lock_);
  const auto id = next_id_++;
  listeners_.emplace(id, event);
  return id;
}

Status EventHub::unlisten(const std::string& event, std::uint64_t id) {
  const std::lock_guard guard(lock_);
  const auto it = listeners_.find(id);
  // Both the id and the event must match, so an id cannot remove a listener of another event.
  if (it == listeners_.end() || it->second != event) {
    return Error{"none: no such listener"};
  }
  listeners_.erase(it);
  return ok_status();
}

bool EventHub::emit(const std::string& event, const nlohmann::json& payload) {
  Sink sink;
  {
    const std::lock_guard guard(lock_);
    const bool heard = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&](const auto& entry) { return entry.second == event; });
    if (!heard || !sink_) {
      return false;
    }
    // The sink is copied under the lock and called after the lock is released. A sink can
    // therefore call back into the hub without deadlocking, and a concurrent set_sink cannot pull
    // the sink away mid-call.
    sink = sink_;
  }
  sink(event, payload);
  return true;
}

std::size_t EventHub::listener_count(const std::string& event) const {
  const std::lock_guard guard(lock_);
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(),
                    [&](const auto& entry) { return entry.second == event; }));
}

}  // namespace qm
