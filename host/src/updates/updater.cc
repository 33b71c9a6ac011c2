/*
 * Drives the update flow from the application, sharing the Updates state between calls.
 * app_update_check fetches and reads the endpoint's description, weighs the minimum-version
 * statement, and stores a newer release as pending. app_update_install takes that pending release,
 * downloads the archive with resuming and progress events, verifies it and hands it to the
 * installer; app_update_cancel flips a flag that the download polls. A check is refused while the
 * installing flag is set, and a cut download is kept under a key naming its release so that the
 * next install of the same release resumes it.
 */
#include "updates/updater.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "lib/http_get.h"
#include "policy/url.h"

namespace qm {
namespace {

constexpr std::size_t kLoggedErrorLength = 300;

// Logs the failure once and answers it as "<kind>: <text>", the text cut to 300 characters.
Error failure(std::string_view kind, std::string_view text) {
  const std::string cut(text.substr(0, kLoggedErrorLength));
  std::fprintf(stderr, "[updates] %s\n", cut.c_str());
  return Error{std::string(kind) + ": " + cut};
}

// An error already worded "<kind>: <message>" by the parsers.
Error failure(const std::string& kind_and_message) {
  // Splits at the first ": ", so "signature: the signature does not match" gives kind "signature";
  // a text without one is filed under install.
  const auto colon = kind_and_message.find(": ");
  if (colon == std::string::npos) {
    return failure("install", kind_and_message);
  }
  return failure(kind_and_message.substr(0, colon), kind_and_message.substr(colon + 2));
}

Error transport_failure(const HttpOutcome& outcome, std::string_view what) {
  const auto kind = outcome.kind == HttpOutcome::Kind::kTimeout ? "timeout" : "network";
  return failure(kind, std::string(what) + ": " + outcome.detail);
}

struct Download {
  HttpOutcome outcome;
  bool pieced = false;  // the archive was put together from more than one answer
};

// Downloads the release archive after the bytes `archive` already holds. A cut connection resumes
// where it stopped (a few times, a little later each time); a server that cannot resume sends the
// archive again from the start.
Download download_archive(const UpdateContext& context, const Release& release, std::string& archive,
                          const std::function<bool(std::uint64_t, std::optional<std::uint64_t>)>& on_chunk,
                          const std::atomic<bool>& cancelled) {
  // Bytes held on entry come from an earlier attempt, so the archive already counts as pieced.
  Download download{.pieced = !archive.empty()};
  const std::uint64_t limit = release.size.value_or(kMaxReleaseArchiveBytes);
  for (int resumes = 0;; ++resumes) {
    download.outcome = http_get(*context.client, HttpGet{.url = release.url,
                                                         .max_body = limit,
                                                         .timeout = std::chrono::milliseconds(0),
                                                         .accept = "application/octet-stream",
                                                         .on_chunk = on_chunk,
                                                         .resume_from = archive.size()});
    const HttpOutcome& got = download.outcome;
    // The server ignored the resume and sent the archive from its start, so the held bytes are
    // dropped before appending.
    if (got.restarted) {
      archive.clear();
    }
    archive += got.body;
    const bool cut = got.kind == HttpOutcome::Kind::kTransport || got.kind == HttpOutcome::Kind::kTimeout;
    // 416: the held bytes do not fit the file any more; start again from nothing.
    const bool stale = got.kind == HttpOutcome::Kind::kStatus && got.status == 416 && !archive.empty();
    // Any other outcome, the last allowed resume or a cancel ends the loop. A cut outcome returned
    // here is then reported by download_failure as a transport failure.
    if (!(cut || stale) || resumes >= kDownloadResumes || cancelled.load()) {
      return download;
    }
    if (stale) {
      std::fprintf(stderr, "[updates] the held %zu bytes no longer fit the release archive; starting again\n",
                   archive.size());
      // The next request then asks from zero. A 416 received with nothing held is not stale and is
      // returned as a status failure.
      archive.clear();
    } else {
      download.pieced = true;
      std::fprintf(stderr, "[updates] the download stopped at %zu bytes (%s); resuming\n", archive.size(),
                   got.detail.substr(0, kLoggedErrorLength).c_str());
    }
    if (context.pause) {
      // The wait grows with each attempt: one kDownloadResumeWait before the first retry, two
      // before the second.
      context.pause(kDownloadResumeWait * (resumes + 1));
    }
  }
}

// The install's answer for a download that did not bring the whole archive; none when it did.
std::optional<Error> download_failure(const HttpOutcome& outcome, const std::atomic<bool>& cancelled) {
  switch (outcome.kind) {
    case HttpOutcome::Kind::kOk:
      // A cancel that arrives after the last chunk still wins over a complete download.
      if (cancelled.load()) {
        return Error{"cancelled: the download was stopped"};
      }
      return std::nullopt;
    case HttpOutcome::Kind::kStopped:
      return Error{"cancelled: the download was stopped"};
    case HttpOutcome::Kind::kStatus:
      return failure("download", "the release archive answered http " + std::to_string(outcome.status));
    case HttpOutcome::Kind::kTooLarge:
      return failure("download", "the release archive is larger than announced");
    default:
      return transport_failure(outcome, "the release archive could not be downloaded");
  }
}

}  // namespace

std::optional<nlohmann::json> ProgressThrottle::add(std::uint64_t downloaded,
                                                    std::optional<std::uint64_t> total,
                                                    Clock::time_point now) {
  // A completed download is always reported, so the last progress event shows the full total even
  // inside the interval.
  const bool complete = total && downloaded == *total;
  if (now - last_ < kProgressInterval && !complete) {
    return std::nullopt;
  }
  last_ = now;
  return nlohmann::json{{"phase", "downloading"},
                        {"downloaded", downloaded},
                        {"total", total ? nlohmann::json(*total) : nlohmann::json(nullptr)}};
}

bool is_secure_endpoint(std::string_view endpoint) {
  const auto url = parse_url(endpoint);
  if (!url || !url->has_authority || url->has_userinfo) {
    return false;
  }
  // Plain http is allowed only for loopback hosts, and user info in the URL refuses the endpoint.
  return url->scheme == "https" ||
         (url->scheme == "http" && (url->host == "127.0.0.1" || url->host == "localhost"));
}

Result<nlohmann::json> app_update_check(const UpdateContext& context) {
  Updates& state = *context.state;
  if (state.installing.load()) {
    return Error{"busy: an update is being installed"};
  }
  if (context.settings == nullptr || context.settings->endpoints.empty()) {
    return failure("not-configured", "no update endpoint is configured");
  }
  const std::string& endpoint = context.settings->endpoints.front();
  if (!is_secure_endpoint(endpoint)) {
    return failure("not-configured", "the update endpoint does not use a secure protocol");
  }
  if (context.client == nullptr) {
    return failure("install", "the HTTP client is not available");
  }
  const auto fetched = http_get(*context.client, HttpGet{.url = endpoint,
                                                         .max_body = kMaxReleaseDescriptionBytes,
                                                         .timeout = kReleaseCheckTimeout});
  switch (fetched.kind) {
    case HttpOutcome::Kind::kOk:
      break;
    case HttpOutcome::Kind::kStatus:
      return failure("unavailable", "the release description answered http " +
                                        std::to_string(fetched.status));
    case HttpOutcome::Kind::kTooLarge:
      return failure("manifest", "the release description is too large");
    default:
      return transport_failure(fetched, "the release description could not be fetched");
  }
  const auto check = read_release(fetched.body, endpoint, context.current_version, context.targets);
  if (!check) {
    return failure(check.error());
  }
  if (!check.value().newer) {
    // An up-to-date answer clears the pending release, so a later install call answers "none"
    // until a newer release is found.
    std::lock_guard lock(state.pending_lock);
    state.pending_release.reset();
    return nlohmann::json{{"state", "upToDate"}, {"current", context.current_version}};
  }
  const Release& release = check.value().release;
  Policy policy{PolicyState::kNone, std::nullopt};
  // A policy is only checked when a minimum version is announced, and an undecodable channel key
  // makes it invalid rather than failing the check.
  if (release.min_client_version) {
    const auto key = decode_minisign_key(context.settings->public_key);
    policy = key ? verify_policy(release, key.value(), context.settings->channel)
                 : Policy{PolicyState::kInvalid, std::nullopt};
    // An invalid statement is still offered: its minimum version is reported as null, with policy
    // "invalid".
    if (policy.state == PolicyState::kInvalid) {
      std::fprintf(stderr,
                   "[updates] minClientVersion %s of %s: is not signed by this channel's key: "
                   "offered as optional\n",
                   release.min_client_version->c_str(), release.version.c_str());
    }
  }
  const auto optional_text = [](const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  };
  {
    std::lock_guard lock(state.pending_lock);
    // The install later takes this copy instead of fetching the description again.
    state.pending_release = release;
  }
  return nlohmann::json{{"state", "available"},
                        {"current", context.current_version},
                        {"version", release.version},
                        {"notes", optional_text(release.notes)},
                        {"date", optional_text(release.date)},
                        {"minClientVersion", optional_text(policy.min_client_version)},
                        {"policy", policy_name(policy.state)}};
}

Result<nlohmann::json> app_update_install(const UpdateContext& context) {
  Updates& state = *context.state;
  std::optional<Release> release;
  {
    std::lock_guard lock(state.pending_lock);
    release = state.pending_release;
  }
  if (!release) {
    return Error{"none: check for updates first"};
  }
  // exchange acts as a test-and-set, so of two racing calls only one sees false and goes on.
  if (state.installing.exchange(true)) {
    return Error{"busy: an update is already being installed"};
  }
  // The flag is shared so the cancel closure stays valid after this call returns, since
  // app_update_cancel may copy it out just before finish clears the slot.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard lock(state.cancel_lock);
    state.cancel = [cancelled] { cancelled->store(true); };
  }
  // Whatever the outcome: the cancel slot and the install flag are cleared before answering.
  const auto finish = [&state](Result<nlohmann::json> result) {
    {
      std::lock_guard lock(state.cancel_lock);
      state.cancel = nullptr;
    }
    state.installing.store(false);
    return result;
  };
  const auto emit = [&context](const nlohmann::json& payload) {
    if (context.emit_progress) {
      context.emit_progress(payload);
    }
  };

  ProgressThrottle throttle(context.now());
  const auto on_chunk = [&](std::uint64_t received, std::optional<std::uint64_t> total) {
    if (cancelled->load()) {
      return false;
    }
    if (auto event = throttle.add(received, total, context.now())) {
      emit(*event);
    }
    return true;
  };
  // What an earlier attempt at this same release received is resumed too; anything else is dropped.
  const std::string partial_of = release->url + "\n" + release->signature;
  // The hold is emptied on every attempt and refilled below only when this download is cut or
  // stopped.
  std::string archive = state.partial_of == partial_of ? std::move(state.partial) : std::string();
  state.partial.clear();
  state.partial_of.clear();
  auto download = download_archive(context, *release, archive, on_chunk, *cancelled);
  // Only cut and stopped downloads are kept for resuming; a status or size failure, or a complete
  // archive, leaves no hold.
  if (const auto kind = download.outcome.kind; kind == HttpOutcome::Kind::kStopped ||
                                               kind == HttpOutcome::Kind::kTransport ||
                                               kind == HttpOutcome::Kind::kTimeout) {
    state.partial_of = partial_of;
    state.partial = std::move(archive);
  }
  if (auto failed = download_failure(download.outcome, *cancelled)) {
    return finish(*failed);
  }

  emit(nlohmann::json{{"phase", "verifying"}});
  const auto key = decode_minisign_key(context.settings->public_key);
  if (!key) {
    return finish(failure("signature", "the channel's public key: " + key.error()));
  }
  auto verified = verify_release_archive(*release, key.value(), archive, context.current_version);
  // Only a pieced archive is retried, so one downloaded whole that fails verification is reported
  // at once.
  if (!verified && download.pieced) {
    // Pieces that do not make the signed archive (a server that changed the file between them): the
    // whole archive once more, in one piece, before giving up.
    std::fprintf(stderr, "[updates] the resumed archive did not verify; downloading it whole\n");
    archive.clear();
    // The second attempt starts empty, and its failure is final because there is no further retry.
    download = download_archive(context, *release, archive, on_chunk, *cancelled);
    if (auto failed = download_failure(download.outcome, *cancelled)) {
      return finish(*failed);
    }
    emit(nlohmann::json{{"phase", "verifying"}});
    verified = verify_release_archive(*release, key.value(), archive, context.current_version);
  }
  if (!verified) {
    return finish(failure(verified.error()));
  }

  emit(nlohmann::json{{"phase", "installing"}});
  if (context.pause) {
    context.pause(kInstallingPause);
  }
  if (context.installer == nullptr) {
    return finish(failure("install", "this build has no installer"));
  }
  // The window is hidden while the installer runs and shown again if install returns.
  if (context.show_window) {
    context.show_window(false);
  }
  const auto installed = context.installer->install(*release, archive);
  if (context.show_window) {
    context.show_window(true);
  }
  // A successful return still answers with an error. Per the installer's own description, a new
  // program that takes over ends this process inside install, so returning at all means no
  // takeover happened.
  if (installed) {
    return finish(Error{"install: the installer did not start"});
  }
  return finish(failure(installed.error()));
}

void app_update_cancel(Updates& state) {
  std::function<void()> cancel;
  {
    std::lock_guard lock(state.cancel_lock);
    // The closure is copied under the lock and called outside it, so the call still runs even if
    // finish clears the slot meanwhile.
    cancel = state.cancel;
  }
  if (cancel) {
    cancel();
  }
}

}  // namespace qm
