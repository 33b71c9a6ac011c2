#include "policy/links.h"

namespace qm {

inline constexpr std::string_view kSignInPath = "/auth/v1/authorize";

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
  if (parsed->scheme != "https" || parsed->has_userinfo || parsed->fragment) {
    return Error{"refused: only plain https links open outside the game"};
  }
  for (const auto& host : trusted_hosts_) {
    if (parsed->host == host) {
      return parsed->serialize();
    }
  }
  const auto origin = parsed->origin();
  if (web_origin_ && origin == *web_origin_) {
    return parsed->serialize();
  }
  if (backend_origin_ && origin == *backend_origin_ && parsed->path == kSignInPath) {
    return parsed->serialize();
  }
  return Error{"refused: not a trusted destination"};
}

}  // namespace qm
