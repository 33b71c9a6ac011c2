#include "content/fetch.h"

#include <curl/curl.h>

#include <array>
#include <memory>

#include "lib/state.h"
#include "policy/url.h"

namespace qm {
namespace {

struct Transfer {
  CURL* handle = nullptr;
  std::uint64_t max_body = 0;
  std::string body;
  bool started = false;
  std::optional<std::string> stopped;  // why the transfer was stopped early
};

long status_of(CURL* handle) {
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

std::optional<std::string> status_error(long status) {
  if (status >= 200 && status <= 299) {
    return std::nullopt;
  }
  return "http " + std::to_string(status);
}

// Returning less than the chunk stops the transfer; `stopped` says why.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (!transfer->started) {
    transfer->started = true;
    if (auto error = status_error(status_of(transfer->handle))) {
      transfer->stopped = std::move(error);
      return 0;
    }
    curl_off_t declared = -1;
    curl_easy_getinfo(transfer->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    if (declared > 0 && static_cast<std::uint64_t>(declared) > transfer->max_body) {
      transfer->stopped = "too-large";
      return 0;
    }
    if (declared > 0) {
      transfer->body.reserve(static_cast<std::size_t>(declared));
    }
  }
  if (transfer->body.size() + length > transfer->max_body) {
    transfer->stopped = "too-large";
    return 0;
  }
  transfer->body.append(data, length);
  return length;
}

}  // namespace

bool is_content_path(std::string_view path) {
  const bool manifests = path.size() > 10 && path.starts_with("/manifests/");
  const bool objects = path.size() >= 16 && path.starts_with("/objects/sha256/");
  if (!manifests && !objects) {
    return false;
  }
  for (const std::string_view encoded : {"%2e", "%2E", "%2f", "%2F"}) {
    if (path.find(encoded) != std::string_view::npos) {
      return false;
    }
  }
  // A client would squash dot segments before sending; refusing them keeps every request inside
  // the two folders.
  std::size_t start = 1;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") {
      return false;
    }
    start = end + 1;
  }
  return true;
}

Result<std::string> check_content_url(std::string_view text,
                                      const std::optional<std::string>& content_origin) {
  if (!content_origin) {
    return Error{"refused: this build has no content origin"};
  }
  const auto url = parse_url(text);
  if (!url || !url->has_authority) {
    return Error{"refused: not a URL"};
  }
  if (url->origin() != *content_origin) {
    return Error{"refused: not the content CDN"};
  }
  if (url->has_userinfo || url->query || url->fragment || !is_content_path(url->path)) {
    return Error{"refused: not a content path"};
  }
  return url->serialize();
}

Result<std::string> fetch_body(const Content& client, const std::string& url,
                               std::uint64_t max_body) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(
      static_cast<CURL*>(client.duplicate_handle()), &curl_easy_cleanup);
  if (!handle) {
    return Error{"the content HTTP client is not available"};
  }
  Transfer transfer{handle.get(), max_body, {}, false, std::nullopt};
  std::array<char, CURL_ERROR_SIZE> detail{};
  curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle.get(), CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle.get(), CURLOPT_ERRORBUFFER, detail.data());
  if (!client.https_only()) {
    curl_easy_setopt(handle.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  }
  const CURLcode code = curl_easy_perform(handle.get());
  if (transfer.stopped) {
    return Error{*transfer.stopped};
  }
  if (code != CURLE_OK) {
    return Error{detail[0] != '\0' ? std::string(detail.data()) : curl_easy_strerror(code)};
  }
  if (auto error = status_error(status_of(handle.get()))) {
    return Error{*error};
  }
  return std::move(transfer.body);
}

}  // namespace qm
