/*
 * Runs one blocking GET on a copy of the shared curl handle. A write callback collects the body,
 * enforces the size limit, checks the status and any resumed range, and reports progress. The
 * callback records in a Transfer why it stopped. http_get then turns that reason, the curl result
 * and the status into one HttpOutcome, and a stop recorded by the callback takes precedence over
 * curl's own error.
 */
#include "lib/http_get.h"

#include <curl/curl.h>

#include <array>
#include <memory>

#include "lib/state.h"

namespace qm {
namespace {

// A transfer slower than this for this long counts as stalled.
constexpr long kStallBytesPerSecond = 1;
constexpr long kStallSeconds = 30;

// Per-request state shared between http_get and on_body through CURLOPT_WRITEDATA; it lives on
// http_get's stack for the whole perform.
struct Transfer {
  CURL* handle = nullptr;
  const HttpGet* request = nullptr;
  std::string body;
  std::uint64_t base = 0;  // bytes before this body: resume_from, or 0 once the server sent it all
  // The declared size of the whole body counted from byte 0 (base plus Content-Length), present
  // only when the server sent a length.
  std::optional<std::uint64_t> total;
  // Set by the first body chunk, so the status and range checks run once.
  bool started = false;
  std::optional<HttpOutcome::Kind> stopped;
};

long status_of(CURL* handle) {
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

bool is_success(long status) { return status >= 200 && status <= 299; }

// A resumed GET must get back exactly the range it asked for; a 200 restarts the body from zero.
bool accept_range(Transfer& transfer) {
  const std::uint64_t from = transfer.request->resume_from;
  if (from == 0) return true;
  const long status = status_of(transfer.handle);
  if (status == 200) {
    transfer.base = 0;
    return true;
  }
  curl_header* range = nullptr;
  if (status != 206 ||
      curl_easy_header(transfer.handle, "Content-Range", 0, CURLH_HEADER, -1, &range) != CURLHE_OK) {
    return false;
  }
  const std::string expected = "bytes " + std::to_string(from) + "-";
  // Only the start of Content-Range is compared. Asking from byte 100 requires a value such as
  // "bytes 100-199/200".
  return std::string(range->value).rfind(expected, 0) == 0;
}

// Returning less than the chunk stops the transfer; `stopped` says why.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  const std::uint64_t limit = transfer->request->max_body;
  if (!transfer->started) {
    transfer->started = true;
    // These checks run on the first chunk, once the headers are complete. An error status stops
    // the transfer before any of its body is kept.
    if (!is_success(status_of(transfer->handle))) {
      transfer->stopped = HttpOutcome::Kind::kStatus;
      return 0;
    }
    if (!accept_range(*transfer)) {
      transfer->stopped = HttpOutcome::Kind::kTransport;
      return 0;
    }
    curl_off_t declared = -1;
    curl_easy_getinfo(transfer->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    if (declared >= 0) {
      // Example: max_body 1000, resume_from 400 and a Content-Length of 700 give a total of 1100,
      // which is refused before any byte is stored.
      transfer->total = transfer->base + static_cast<std::uint64_t>(declared);
      if (*transfer->total > limit) {
        transfer->stopped = HttpOutcome::Kind::kTooLarge;
        return 0;
      }
      transfer->body.reserve(static_cast<std::size_t>(declared));
    }
  }
  // The limit is checked again on every chunk, since the declared length may be absent or wrong.
  if (transfer->base + transfer->body.size() + length > limit) {
    transfer->stopped = HttpOutcome::Kind::kTooLarge;
    return 0;
  }
  transfer->body.append(data, length);
  if (transfer->request->on_chunk &&
      !transfer->request->on_chunk(transfer->base + transfer->body.size(), transfer->total)) {
    transfer->stopped = HttpOutcome::Kind::kStopped;
    return 0;
  }
  return length;
}

}  // namespace

HttpOutcome http_get(const Content& client, const HttpGet& request) {
  HttpOutcome outcome;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(
      static_cast<CURL*>(client.duplicate_handle()), &curl_easy_cleanup);
  if (!handle) {
    outcome.detail = "the HTTP client is not available";
    return outcome;
  }
  // base starts at resume_from; accept_range resets it to 0 when the server restarts the body with
  // a 200.
  Transfer transfer{handle.get(), &request, {}, request.resume_from, std::nullopt, false, std::nullopt};
  std::array<char, CURL_ERROR_SIZE> detail{};
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail.data());
  // Widens the allowed protocols to plain http as well when the client does not require HTTPS.
  if (!client.https_only()) {
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  }
  // A zero count sets no overall limit in libcurl. The low-speed pair still ends a transfer that
  // stays below 1 byte per second for 30 seconds.
  if (request.timeout) {
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  }
  const std::string range = std::to_string(request.resume_from) + "-";
  if (request.resume_from > 0) {
    curl_easy_setopt(h, CURLOPT_RANGE, range.c_str());
  }
  struct curl_slist* headers = nullptr;
  if (request.accept) {
    headers = curl_slist_append(headers, ("Accept: " + *request.accept).c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  }
  const CURLcode code = curl_easy_perform(h);
  // libcurl reads the header list during the perform, so the list is freed only afterwards.
  curl_slist_free_all(headers);
  outcome.status = status_of(h);
  // A resume that the server answered with a 200 leaves base at 0; that is how a restart is
  // detected.
  outcome.restarted = request.resume_from > 0 && transfer.base == 0;
  // A stop chosen by on_body wins over curl's own code, which after a short write is a write
  // error.
  if (transfer.stopped) {
    outcome.kind = *transfer.stopped;
    if (outcome.kind == HttpOutcome::Kind::kTransport) {
      outcome.detail = "the server answered another range than the one asked for";
    } else if (outcome.kind == HttpOutcome::Kind::kStopped) {
      outcome.body = std::move(transfer.body);  // what arrived before the stop
    }
    return outcome;
  }
  if (code != CURLE_OK) {
    outcome.kind = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::Kind::kTimeout
                                                    : HttpOutcome::Kind::kTransport;
    outcome.detail = detail[0] != '\0' ? std::string(detail.data()) : curl_easy_strerror(code);
    // What arrived before the cut: a caller may ask for the rest.
    if (transfer.started && is_success(outcome.status)) outcome.body = std::move(transfer.body);
    return outcome;
  }
  // The status is also checked here for responses whose body never reached on_body, such as an
  // empty 404.
  if (!is_success(outcome.status)) {
    outcome.kind = HttpOutcome::Kind::kStatus;
    return outcome;
  }
  outcome.kind = HttpOutcome::Kind::kOk;
  outcome.body = std::move(transfer.body);
  return outcome;
}

}  // namespace qm
