// The app-update commands over the shared state: check the release channel, download the offered
// release archive with throttled progress and a way to stop it, verify it, then hand it to the
// installer. Every failure is "<kind>: <message>" and is logged once as "[updates] <message>".
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "lib/result.h"
#include "lib/state.h"

namespace qm {

// The update service's configuration, fixed in the build.
struct UpdateSettings {
  std::vector<std::string> endpoints;
  std::string public_key;  // Base64 of the minisign key file
  std::string channel = "stable";
};

inline constexpr std::chrono::seconds kReleaseCheckTimeout{30};
inline constexpr std::chrono::milliseconds kProgressInterval{120};
inline constexpr std::chrono::milliseconds kInstallingPause{400};
// A release download cut off resumes this many times, waiting this long times the attempt first.
inline constexpr int kDownloadResumes = 3;
inline constexpr std::chrono::milliseconds kDownloadResumeWait{1000};

// "downloading" events: the first chunk always, then at most one per 120 ms, and the chunk that
// completes a known size.
class ProgressThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  explicit ProgressThrottle(Clock::time_point start) : last_(start - kProgressInterval) {}
  std::optional<nlohmann::json> add(std::uint64_t downloaded, std::optional<std::uint64_t> total,
                                    Clock::time_point now);

 private:
  Clock::time_point last_;
};

// Puts a verified release archive in place of the running program. Answers only when it did not
// take over (the process normally ends).
class Installer {
 public:
  virtual ~Installer() = default;
  virtual Status install(const Release& release, const std::string& archive) = 0;
};

struct UpdateContext {
  Updates* state = nullptr;
  const Content* client = nullptr;
  const UpdateSettings* settings = nullptr;
  std::string current_version;
  std::vector<std::string> targets = kReleaseTargets;
  std::function<void(const nlohmann::json&)> emit_progress;
  std::function<ProgressThrottle::Clock::time_point()> now = ProgressThrottle::Clock::now;
  std::function<void(std::chrono::milliseconds)> pause;
  // Hides the main window before the installer runs and shows it again if control comes back.
  std::function<void(bool visible)> show_window;
  Installer* installer = nullptr;
};

Result<nlohmann::json> app_update_check(const UpdateContext& context);
Result<nlohmann::json> app_update_install(const UpdateContext& context);
void app_update_cancel(Updates& state);

// True for an endpoint the updater may use: https, or http on the loopback interface (the local
// channel of `make play`).
bool is_secure_endpoint(std::string_view endpoint);

}  // namespace qm
