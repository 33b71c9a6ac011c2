// The three optional build-time origins: content server, game web server, backend project.
#pragma once

#include <optional>
#include <string>

#include "lib/build_constants.h"
#include "policy/url.h"

namespace qm {

struct Origins {
  std::optional<std::string> content_origin;
  std::optional<std::string> web_origin;
  std::optional<std::string> backend_origin;

  static Origins from_build(const BuildConstants& constants);
};

// An origin setting ("https://host[:port]", no path, query or user) in its normalised form; nothing
// when empty or malformed.
std::optional<std::string> parse_origin(std::string_view text);

}  // namespace qm
