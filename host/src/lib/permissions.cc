/*
 * Holds the built-in permission table and the per-window grants, and decides whether a window may
 * run a command. Each permission id names one command and an allow or deny effect. A grant gives a
 * window label a list of permission ids, which allows resolves through the permission table.
 */
#include "lib/permissions.h"

#include <algorithm>
#include <array>

namespace qm {
namespace {

// Each row holds an id, a command and an effect. An allow row and a deny row may name the same
// command. Ids must be unique, because allows takes the first row with a matching id.
constexpr std::array<Permission, 29> kPermissions{{
    {"allow-app-update-cancel", "app_update_cancel", Effect::kAllow},
    {"allow-app-update-check", "app_update_check", Effect::kAllow},
    {"allow-app-update-info", "app_update_info", Effect::kAllow},
    {"allow-app-update-install", "app_update_install", Effect::kAllow},
    {"allow-content-fetch", "content_fetch", Effect::kAllow},
    {"allow-desktop-info", "desktop_info", Effect::kAllow},
    {"allow-oauth-listen", "oauth_listen", Effect::kAllow},
    {"allow-oauth-wait", "oauth_wait", Effect::kAllow},
    {"allow-open-external", "open_external", Effect::kAllow},
    {"allow-open-install-folder", "open_install_folder", Effect::kAllow},
    {"deny-app-update-cancel", "app_update_cancel", Effect::kDeny},
    {"deny-app-update-check", "app_update_check", Effect::kDeny},
    {"deny-app-update-info", "app_update_info", Effect::kDeny},
    {"deny-app-update-install", "app_update_install", Effect::kDeny},
    {"deny-content-fetch", "content_fetch", Effect::kDeny},
    {"deny-desktop-info", "desktop_info", Effect::kDeny},
    {"deny-oauth-listen", "oauth_listen", Effect::kDeny},
    {"deny-open-external", "open_external", Effect::kDeny},
    {"deny-open-install-folder", "open_install_folder", Effect::kDeny},
    {"event:allow-listen", "event:listen", Effect::kAllow},
    {"event:allow-unlisten", "event:unlisten", Effect::kAllow},
    {"window:allow-close", "window:close", Effect::kAllow},
    {"window:allow-destroy", "window:destroy", Effect::kAllow},
    {"window:allow-toggle-maximize", "window:toggle_maximize", Effect::kAllow},
    {"window:allow-is-fullscreen", "window:is_fullscreen", Effect::kAllow},
    {"window:allow-minimize", "window:minimize", Effect::kAllow},
    {"window:allow-set-decorations", "window:set_decorations", Effect::kAllow},
    {"window:allow-set-fullscreen", "window:set_fullscreen", Effect::kAllow},
    {"window:allow-start-dragging", "window:start_dragging", Effect::kAllow},
}};

// Only allow ids appear here, and the main window gets every one of the twenty allow rows.
constexpr std::array<std::string_view, 20> kMainWindow{
    "allow-app-update-cancel",      "allow-app-update-check",
    "allow-app-update-info",        "allow-app-update-install",
    "allow-content-fetch",          "allow-desktop-info",
    "allow-oauth-listen",           "allow-oauth-wait",
    "allow-open-external",          "allow-open-install-folder",
    "event:allow-listen",           "event:allow-unlisten",
    "window:allow-close",           "window:allow-destroy",
    "window:allow-toggle-maximize", "window:allow-is-fullscreen",
    "window:allow-minimize",        "window:allow-set-decorations",
    "window:allow-set-fullscreen",  "window:allow-start-dragging",
};

// kGrants names only the "main" window, so a call from any other label finds no grant.
constexpr std::array<Grant, 1> kGrants{{{"main", kMainWindow}}};

}  // namespace

std::span<const Permission> permission_table() { return kPermissions; }
std::span<const Grant> grant_table() { return kGrants; }

bool PermissionSet::allows(std::string_view window_label, std::string_view command) const {
  // The default is refusal: a window with no grant, or whose grants never name the command, gets
  // false.
  bool allowed = false;
  for (const auto& grant : grants_) {
    if (grant.window_label != window_label) {
      continue;
    }
    for (const auto id : grant.permissions) {
      const auto it = std::find_if(permissions_.begin(), permissions_.end(),
                                   [&](const Permission& p) { return p.id == id; });
      // Ids missing from the table are skipped rather than treated as errors.
      if (it == permissions_.end() || it->command != command) {
        continue;
      }
      // A deny returns at once, so it outweighs any allow for the same command, whatever their
      // order in the grant.
      if (it->effect == Effect::kDeny) {
        return false;
      }
      allowed = true;
    }
  }
  return allowed;
}

bool PermissionSet::knows(std::string_view command) const {
  // This is true for any row naming the command, allow or deny. It tells a known command from an
  // unknown one, whatever the grants say.
  return std::any_of(permissions_.begin(), permissions_.end(),
                     [&](const Permission& p) { return p.command == command; });
}

}  // namespace qm
