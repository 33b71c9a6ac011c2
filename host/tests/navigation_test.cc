/*
 * Checks which URLs NavigationRule lets the game's web view navigate to. A default rule admits
 * only the app's own scheme on host app, plus about:blank exactly. A rule built with a development
 * origin also admits that exact origin.
 */
#include "policy/navigation.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(NavigationRule, AllowsOnlyTheAppAndBlank) {
  const NavigationRule release;
  const std::pair<const char*, bool> cases[] = {
      {"quillowmeade://app/index.html", true},
      {"quillowmeade://app/", true},
      {"QUILLOWMEADE://APP/launcher?x=1#top", true},
      {"about:blank", true},
      {"about:blank#x", false},
      {"about:srcdoc", false},
      {"https://townchat.example/", false},
      {"https://app/index.html", false},
      {"http://app/index.html", false},
      {"quillowmeade://app.evil.example/", false},
      {"quillowmeade://user@app/", false},
      {"quillowmeade://app:8080/", false},
      {"http://127.0.0.1:5173/", false},
      {"http://localhost:5173/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) {
    EXPECT_EQ(release.allows(url), allowed) << url;
  }
}

TEST(NavigationRule, AcceptsAConfiguredDevelopmentOriginExactly) {
  // The development origin is matched on scheme, host and port. Changing any one of them refuses
  // the URL.
  const NavigationRule dev(std::string("http://127.0.0.1:5173"));
  EXPECT_TRUE(dev.allows("http://127.0.0.1:5173/index.html"));
  EXPECT_FALSE(dev.allows("http://127.0.0.1:5174/index.html"));
  EXPECT_FALSE(dev.allows("https://127.0.0.1:5173/index.html"));
}

}  // namespace
}  // namespace qm
