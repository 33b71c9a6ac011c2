// Host events delivered to the page's listeners ("window-minimized", "window-close-requested",
// "app-update-progress").
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/result.h"

namespace qm {

class EventHub {
 public:
  // Delivers one event to the page; the shell makes sure it runs on the main loop.
  using Sink = std::function<void(const std::string& event, const nlohmann::json& payload)>;

  void set_sink(Sink sink);
  Result<std::uint64_t> listen(const std::string& event);
  Status unlisten(const std::string& event, std::uint64_t id);
  // Hands the event to the sink when the page listens to it; answers whether it was delivered.
  bool emit(const std::string& event, const nlohmann::json& payload);
  std::size_t listener_count(const std::string& event) const;

 private:
  mutable std::mutex lock_;
  Sink sink_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, std::string> listeners_;
};

// Event names are short words: letters, digits and "-", "_", ":", "/".
bool is_event_name(std::string_view name);

}  // namespace qm
