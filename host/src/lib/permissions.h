// The permission set, held as data: which window may call which command.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qm {

enum class Effect { kAllow, kDeny };

struct Permission {
  std::string_view id;       // "allow-open-external", "window:allow-minimize"
  std::string_view command;  // "open_external", "window:minimize"
  Effect effect;
};

struct Grant {
  std::string_view window_label;
  std::span<const std::string_view> permissions;
};

// Every permission the host knows: one allow per host command, one deny per host command but
// oauth_wait, and the event and window operations.
std::span<const Permission> permission_table();

// What each window is granted: the main window gets the host allows and the event and window
// operations; nobody else gets anything.
std::span<const Grant> grant_table();

class PermissionSet {
 public:
  PermissionSet() : PermissionSet(permission_table(), grant_table()) {}
  PermissionSet(std::span<const Permission> permissions, std::span<const Grant> grants)
      : permissions_(permissions), grants_(grants) {}

  // Allowed when the window holds an allow for the command and no deny for it.
  bool allows(std::string_view window_label, std::string_view command) const;
  // True when the command appears in the permission table at all.
  bool knows(std::string_view command) const;

 private:
  std::span<const Permission> permissions_;
  std::span<const Grant> grants_;
};

}  // namespace qm
