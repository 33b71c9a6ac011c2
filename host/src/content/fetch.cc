/*
 * Checks and performs content downloads. is_content_path keeps a path inside the manifests or
 * hashed-objects folders. check_content_url wraps it with the origin and URL-shape checks and
 * returns the re-serialised URL. fetch_body then issues the GET and turns each HTTP outcome into a
 * body or an error string.
 */
#include "content/fetch.h"

#include <algorithm>

#include "lib/http_get.h"
#include "policy/url.h"

namespace qm {

bool is_content_path(std::string_view path) {
  const bool manifests = path.size() > 10 && path.starts_with("/manifests/");
  const bool objects = path.size() >= 16 && path.starts_with("/objects/sha256/");
  if (!manifests && !objects) {
    return false;
  }
  // Percent-encoded dots and slashes are refused in either letter case, so an encoded "..", or a
  // slash hidden inside a segment, cannot get past the segment check below.
  for (const std::string_view encoded : {"%2e", "%2E", "%2f", "%2F"}) {
    if (path.find(encoded) != std::string_view::npos) {
      return false;
    }
  }
  // A client would squash dot segments before sending; refusing them keeps every request inside
  // the two folders.
  std::size_t start = 1;
  // Starting at 1 skips the leading slash. "/manifests/a/../b" splits into "manifests", "a" and
  // "..", and is refused. A trailing slash leaves an empty last segment, which is allowed.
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
  // The whole origin must match, including scheme and port, not just the host.
  if (url->origin() != *content_origin) {
    return Error{"refused: not the content CDN"};
  }
  if (url->has_userinfo || url->query || url->fragment || !is_content_path(url->path)) {
    return Error{"refused: not a content path"};
  }
  // Returns the parser's serialisation rather than the caller's text, so what is fetched is
  // exactly what was checked.
  return url->serialize();
}

Result<std::string> fetch_body(const Content& client, const std::string& url,
                               std::uint64_t max_body) {
  auto outcome = http_get(client, HttpGet{.url = url, .max_body = max_body});
  switch (outcome.kind) {
    case HttpOutcome::Kind::kOk:
      return std::move(outcome.body);
    case HttpOutcome::Kind::kStatus:
      return Error{"http " + std::to_string(outcome.status)};
    case HttpOutcome::Kind::kTooLarge:
      return Error{"too-large"};
    case HttpOutcome::Kind::kStopped:
    // Stopped, timeout and transport outcomes share one path: the client's detail text, or a
    // generic message when it is empty.
    case HttpOutcome::Kind::kTimeout:
    case HttpOutcome::Kind::kTransport:
      break;
  }
  return Error{outcome.detail.empty() ? std::string("the request failed") : outcome.detail};
}

}  // namespace qm
