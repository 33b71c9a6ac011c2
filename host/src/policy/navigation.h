// What the web view may navigate to, and where a request for a new window may lead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

class NavigationRule {
 public:
  // `dev_origin`: a development server accepted by exact origin (release builds have none).
  explicit NavigationRule(std::optional<std::string> dev_origin = std::nullopt)
      : dev_origin_(std::move(dev_origin)) {}

  // The app's own origin (quillowmeade://app) and "about:blank" are allowed; everything else is
  // not.
  bool allows(std::string_view url) const;

 private:
  std::optional<std::string> dev_origin_;
};

}  // namespace qm
