/*
 * Reads the build's origin settings into normalised, optional origins, and reports any non-empty
 * setting that fails to parse.
 */
#include "policy/origins.h"

#include <cstdio>

namespace qm {

std::optional<std::string> parse_origin(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  auto url = parse_url(text);
  if (!url || !url->has_authority || url->has_userinfo || url->path != "/" || url->query ||
      url->fragment || (url->scheme != "https" && url->scheme != "http")) {
    return std::nullopt;
  }
  return url->origin();
}

Origins Origins::from_build(const BuildConstants& constants) {
  auto read = [](std::string_view name, std::string_view value) {
    auto origin = parse_origin(value);
    // An empty setting stays silently unset.
    if (!value.empty() && !origin) {
      std::fprintf(stderr, "[desktop] ignoring malformed %.*s origin: %.*s\n",
                   static_cast<int>(name.size()), name.data(), static_cast<int>(value.size()),
                   value.data());
    }
    return origin;
  };
  return Origins{
      .content_origin = read("content", constants.content_origin),
      .web_origin = read("web", constants.web_origin),
      .backend_origin = read("backend", constants.backend_origin),
  };
}

}  // namespace qm
