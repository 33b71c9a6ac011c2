/*
 * Tests the host's permission table and the PermissionSet built from it. The table entries for the
 * ten host commands are checked for their id naming and for how many allow and deny entries there
 * are. The default set must grant exactly a listed set of commands to the window labelled main and
 * nothing to any other label. A set built from explicit grants must let a deny win over an allow.
 */
#include "lib/permissions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace qm {
namespace {

// The host's own commands; other table entries, such as window and event commands, are skipped by
// the first test.
const std::set<std::string> kHostCommands{
    "app_update_cancel", "app_update_check",   "app_update_info", "app_update_install",
    "content_fetch",     "desktop_info",       "oauth_listen",    "oauth_wait",
    "open_external",     "open_install_folder"};

TEST(PermissionTable, HasTenAllowsAndNineDeniesNamedAfterTheCommands) {
  int allows = 0;
  std::set<std::string> denied;
  for (const auto& p : permission_table()) {
    const std::string command(p.command);
    if (!kHostCommands.contains(command)) {
      continue;
    }
    // Ids are the effect prefix plus the command with underscores turned into dashes, so
    // open_external gives allow-open-external and deny-open-external.
    std::string dashed = command;
    std::replace(dashed.begin(), dashed.end(), '_', '-');
    EXPECT_EQ(p.id, (p.effect == Effect::kAllow ? "allow-" : "deny-") + dashed);
    if (p.effect == Effect::kAllow) {
      ++allows;
    } else {
      denied.insert(command);
    }
  }
  EXPECT_EQ(allows, 10);
  EXPECT_EQ(denied.size(), 9U);
  // oauth_wait is the one host command with an allow but no deny entry, which is how ten allows
  // pair with nine denies.
  EXPECT_FALSE(denied.contains("oauth_wait"));
}

TEST(PermissionSet, GrantsExactlyTheMainWindowItsSet) {
  const PermissionSet set;
  const std::pair<const char*, bool> main_cases[] = {
      {"desktop_info", true},
      {"app_update_info", true},
      {"open_external", true},
      {"open_install_folder", true},
      {"app_update_check", true},
      {"app_update_install", true},
      {"app_update_cancel", true},
      {"content_fetch", true},
      {"oauth_listen", true},
      {"oauth_wait", true},
      {"event:listen", true},
      {"event:unlisten", true},
      {"window:close", true},
      {"window:destroy", true},
      {"window:minimize", true},
      {"window:toggle_maximize", true},
      {"window:is_fullscreen", true},
      {"window:set_fullscreen", true},
      {"window:set_decorations", true},
      {"window:start_dragging", true},
      {"window:set_title", false},
      {"window:maximize", false},
      {"event:emit", false},
      {"fs:read_file", false},
      {"shell:open", false},
      {"http:fetch", false},
      {"clipboard:read_text", false},
      {"process:exit", false},
      {"dialog:open", false},
      {"", false},
      {"Desktop_Info", false},
      {"allow-desktop-info", false},
  };
  // Commands match exactly: other casing, an empty string or a permission id given in place of a
  // command are all refused.
  for (const auto& [command, allowed] : main_cases) {
    EXPECT_EQ(set.allows("main", command), allowed) << command;
  }
  // Labels match exactly as well, so a changed case, a trailing space or any other window gets
  // nothing.
  for (const char* label : {"", "Main", "main ", "launcher", "popup"}) {
    EXPECT_FALSE(set.allows(label, "desktop_info")) << label;
    EXPECT_FALSE(set.allows(label, "window:close")) << label;
  }
}

TEST(PermissionSet, ADenyOutweighsAnAllow) {
  constexpr std::string_view granted[] = {"allow-open-external", "deny-open-external",
                                          "allow-desktop-info"};
  // The window main gets these ids in this order; the deny comes after its allow and still wins.
  const Grant grants[] = {{"main", granted}};
  const PermissionSet set(permission_table(), grants);
  EXPECT_FALSE(set.allows("main", "open_external"));
  EXPECT_TRUE(set.allows("main", "desktop_info"));
}

}  // namespace
}  // namespace qm
