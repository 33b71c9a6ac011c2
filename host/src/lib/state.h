// The shared state created once at start and reached by type from any command handler.
#pragma once

#include <any>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "lib/build_constants.h"
#include "lib/result.h"
#include "oauth/sign_in.h"
#include "policy/origins.h"
#include "updates/release.h"

namespace qm {

// The last minimized state told to the page. The swap is atomic so that two racing resize events
// cannot both report the same transition.
class Minimized {
 public:
  // Records the window's state; answers the new value when it differs from the last one reported.
  std::optional<bool> observe(bool minimized) {
    const bool previous = value_.exchange(minimized);
    if (previous == minimized) {
      return std::nullopt;
    }
    return minimized;
  }
  bool value() const { return value_.load(); }

 private:
  std::atomic<bool> value_{false};
};

// The app-update state: a pending release, an install in progress, a way to stop a download.
struct Updates {
  std::mutex pending_lock;
  std::optional<Release> pending_release;
  std::atomic<bool> installing{false};
  std::mutex cancel_lock;
  std::function<void()> cancel;
  // What a cut or cancelled download had received, for the next install of the same release to
  // resume from. Only the running install touches it (one at a time, through `installing`).
  std::string partial_of;  // the release it belongs to: its URL and signature
  std::string partial;
};

// The one HTTP client shared by every content fetch.
class Content {
 public:
  static constexpr std::chrono::seconds kConnectTimeout{15};
  static constexpr std::chrono::seconds kRequestTimeout{60};

  static Result<std::shared_ptr<Content>> build(const BuildConstants& constants,
                                                const Origins& origins);
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  const std::string& user_agent() const { return user_agent_; }
  bool https_only() const { return https_only_; }
  // A configured handle for one request; the caller owns the copy.
  void* duplicate_handle() const;

 private:
  Content(std::string user_agent, bool https_only, void* handle)
      : user_agent_(std::move(user_agent)), https_only_(https_only), handle_(handle) {}
  std::string user_agent_;
  bool https_only_;
  void* handle_;  // CURL*
};

class StateRegistry {
 public:
  // Each type is registered exactly once; a second registration is a programming error.
  template <class T>
  void manage(std::string name, std::shared_ptr<T> value) {
    const std::type_index key(typeid(T));
    if (values_.contains(key)) {
      throw std::logic_error("state registered twice: " + name);
    }
    values_.emplace(key, std::move(value));
    order_.push_back(std::move(name));
  }

  template <class T>
  T& get() const {
    const auto it = values_.find(std::type_index(typeid(T)));
    if (it == values_.end()) {
      throw std::logic_error("state not registered");
    }
    return *std::any_cast<const std::shared_ptr<T>&>(it->second);
  }

  const std::vector<std::string>& order() const { return order_; }

 private:
  std::unordered_map<std::type_index, std::any> values_;
  std::vector<std::string> order_;
};

// Registers Updates, Content, Origins, OAuth and Minimized, in that order. Fails with
// "content HTTP client" when the HTTP client cannot be built.
Status register_shared_state(StateRegistry& registry, const BuildConstants& constants,
                             const Origins& origins);

}  // namespace qm
