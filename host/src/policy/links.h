// Which links may leave the game for the user's browser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.h"
#include "policy/origins.h"

namespace qm {

class LinkPolicy {
 public:
  LinkPolicy(const std::vector<std::string_view>& trusted_hosts, const Origins& origins);

  // The address to hand to the browser (our own serialisation of what was checked), or the refusal:
  // "refused: not a URL", "refused: only plain https links open outside the game",
  // "refused: not a trusted destination". Links need https, except to a local build's own loopback http
  // web or backend origin (the local gateway).
  Result<std::string> check(std::string_view url) const;

 private:
  std::vector<std::string> trusted_hosts_;
  std::optional<std::string> web_origin_;
  std::optional<std::string> backend_origin_;
};

}  // namespace qm
