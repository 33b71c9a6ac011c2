#include "policy/links.h"

namespace qm {

inline constexpr std::string_view kSignInPath = "/auth/v1/authorize";

namespace {

// A local build's own web or backend origin (the local gateway on this machine) is plain http on a
// loopback host; a link to exactly that origin may open over http. Every other link needs https.
bool is_local_http_origin(const std::optional<std::string>& origin) {
  if (!origin) {
    return false;
  }
  const auto parsed = parse_url(*origin);
  return parsed && parsed->scheme == "http" &&
         (parsed->host == "127.0.0.1" || parsed->host == "localhost" || parsed->host == "[::1]");
}

}  // namespace

LinkPolicy::LinkPolicy(const std::vector<std::string_view>& trusted_hosts, const Origins& origins)
    : web_origin_(origins.web_origin), backend_origin_(origins.backend_origin) {
  for (const auto host : trusted_hosts) {
    if (auto normalized = normalize_host(host)) {
      trusted_hosts_.push_back(std::move(*normalized));
    }
  }
}

Result<std::string> LinkPolicy::check(std::string_view url) const {
  const auto parsed = parse_url(url);
  if (!parsed || !parsed->has_authority) {
    return Error{"refused: not a URL"};
  }
  const auto origin = parsed->origin();
  const bool local_origin = (web_origin_ && origin == *web_origin_ && is_local_http_origin(web_origin_)) ||
                            (backend_origin_ && origin == *backend_origin_ && is_local_http_origin(backend_origin_));
  if ((parsed->scheme != "https" && !local_origin) || parsed->has_userinfo || parsed->fragment) {
    return Error{"refused: only plain https links open outside the game"};
  }
  for (const auto& host : trusted_hosts_) {
    if (parsed->host == host) {
      return parsed->serialize();
    }
  }
  if (web_origin_ && origin == *web_origin_) {
    return parsed->serialize();
  }
  if (backend_origin_ && origin == *backend_origin_ && parsed->path == kSignInPath) {
    return parsed->serialize();
  }
  return Error{"refused: not a trusted destination"};
}

}  // namespace qm
