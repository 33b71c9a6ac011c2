/*
 * Checks which outside links LinkPolicy lets the game open, and the exact URL it hands to the
 * browser. A policy is built from a list of trusted hosts plus the build's content, web and
 * backend origins, and check() returns the URL to open or a refusal message. The table cases show
 * host matching is exact and case-insensitive, and that plain https is required except for a
 * loopback origin the build names itself. They also show that only the single authorize path on
 * the backend is reachable.
 */
#include "policy/links.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

const std::vector<std::string_view> kTrusted{"invite.townchat.example", "townchat.example",
                                             "www.townchat.example"};
// The content origin serves manifests and is never opened. The web origin allows any path, and the
// backend allows only its authorize path.
const Origins kOrigins{.content_origin = "https://content.quillowmeade.example",
                       .web_origin = "https://play.quillowmeade.example",
                       .backend_origin = "https://project.backend.example"};

constexpr const char* kNotUrl = "refused: not a URL";
constexpr const char* kNotPlain = "refused: only plain https links open outside the game";
constexpr const char* kUntrusted = "refused: not a trusted destination";

// Expected outcome of one URL. error is the exact refusal message, and opened is compared only
// when the link is accepted.
struct Case {
  const char* url;
  const char* error;             // nullptr: opens
  const char* opened = nullptr;  // what reaches the browser when it differs from `url`
};

TEST(LinkPolicy, JudgesLinksLeavingTheGame) {
  const LinkPolicy policy(kTrusted, kOrigins);
  // Accepted links are normalised. An upper-case scheme or host and a trailing dot on the host are
  // lowered and removed, and an origin with no path gains "/".
  const Case cases[] = {
      {"https://invite.townchat.example/quillowmeade", nullptr},
      {"https://townchat.example/", nullptr},
      {"https://www.townchat.example/servers?x=1", nullptr},
      {"HTTPS://TownChat.Example./", nullptr, "https://townchat.example/"},
      {"https://play.quillowmeade.example/news/2026/spring?lang=th", nullptr},
      {"https://play.quillowmeade.example", nullptr, "https://play.quillowmeade.example/"},
      {"https://project.backend.example/auth/v1/authorize", nullptr},
      {"https://project.backend.example/auth/v1/authorize?provider=x&redirect_to=y", nullptr},
      {"http://townchat.example/", kNotPlain},
      {"http://play.quillowmeade.example/", kNotPlain},
      {"https://townchat.example/#invite", kNotPlain},
      {"https://townchat.example/#", kNotPlain},
      {"https://user@townchat.example/", kNotPlain},
      {"https://user:pw@townchat.example/", kNotPlain},
      {"https://@townchat.example/", kNotPlain},
      {"mailto:someone@townchat.example", kNotUrl},
      {"javascript:alert(1)", kNotUrl},
      {"not a url", kNotUrl},
      {"", kNotUrl},
      {"//townchat.example/", kNotUrl},
      {"https://evil-townchat.example/", kUntrusted},
      {"https://eviltownchat.example/", kUntrusted},
      {"https://chat.townchat.example/", kUntrusted},
      {"https://www.invite.townchat.example/", kUntrusted},
      {"https://townchat.example.evil.example/", kUntrusted},
      {"https://evil.example\\@townchat.example/", kUntrusted},
      {"https://play.quillowmeade.example:8443/", kUntrusted},
      {"https://project.backend.example/auth/v1/token", kUntrusted},
      {"https://project.backend.example/auth/v1/authorize/", kUntrusted},
      {"https://project.backend.example/rest/v1/rpc/x", kUntrusted},
      {"https://project.backend.example/", kUntrusted},
      {"https://content.quillowmeade.example/manifests/stable/windows/latest.json", kUntrusted},
  };
  for (const auto& c : cases) {
    const auto result = policy.check(c.url);
    if (c.error == nullptr) {
      ASSERT_TRUE(result.ok()) << c.url << ": " << result.error();
      EXPECT_EQ(result.value(), c.opened != nullptr ? c.opened : c.url);
    } else {
      ASSERT_FALSE(result.ok()) << c.url;
      EXPECT_EQ(result.error(), c.error) << c.url;
    }
  }
}

// With empty Origins, only the host list can admit a link, and an empty host list refuses every
// link.
TEST(LinkPolicy, ABuildWithoutOriginsTrustsOnlyTheLinkHosts) {
  const LinkPolicy policy(kTrusted, Origins{});
  EXPECT_TRUE(policy.check("https://townchat.example/").ok());
  EXPECT_EQ(policy.check("https://play.quillowmeade.example/").error(), kUntrusted);
  EXPECT_EQ(policy.check("https://project.backend.example/auth/v1/authorize").error(), kUntrusted);
  const LinkPolicy nothing({}, Origins{});
  EXPECT_EQ(nothing.check("https://townchat.example/").error(), kUntrusted);
}

// Both origins name the same loopback port, so one exact origin serves both web pages and the
// authorize path over http.
TEST(LinkPolicy, ALocalBuildOpensItsOwnLoopbackOriginsOverHttp) {
  const Origins local{.web_origin = "http://127.0.0.1:54321", .backend_origin = "http://127.0.0.1:54321"};
  const LinkPolicy policy(kTrusted, local);
  const Case cases[] = {
      {"http://127.0.0.1:54321/auth/v1/authorize?provider=google", nullptr},
      {"http://127.0.0.1:54321/news", nullptr},
      {"http://127.0.0.1:54322/auth/v1/authorize", kNotPlain},
      {"http://localhost:54321/auth/v1/authorize", kNotPlain},
      {"http://user@127.0.0.1:54321/auth/v1/authorize", kNotPlain},
      {"http://127.0.0.1:54321/auth/v1/authorize#x", kNotPlain},
      {"http://townchat.example/", kNotPlain},
  };
  for (const auto& c : cases) {
    const auto result = policy.check(c.url);
    if (c.error == nullptr) {
      EXPECT_TRUE(result.ok()) << c.url;
    } else {
      ASSERT_FALSE(result.ok()) << c.url;
      EXPECT_EQ(result.error(), c.error) << c.url;
    }
  }
  // An http origin that is not on this machine never opens over http.
  const LinkPolicy remote(kTrusted, Origins{.backend_origin = "http://project.backend.example"});
  EXPECT_EQ(remote.check("http://project.backend.example/auth/v1/authorize").error(), kNotPlain);
}

}  // namespace
}  // namespace qm
