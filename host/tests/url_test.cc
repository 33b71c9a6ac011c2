#include "policy/url.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(NormalizeHost, FoldsCaseTrailingDotEscapesAndInternationalNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"TownChat.Example", "townchat.example"},
      {"townchat.example.", "townchat.example"},
      {"%74ownchat.example", "townchat.example"},
      {"b\xC3\xBC"
       "cher.example",
       "xn--bcher-kva.example"},
      // Full-width letters name the same host to a browser, so they must to us.
      {"\xEF\xBD\x94ownchat.example", "townchat.example"},
      {"[::1]", "[::1]"},
  };
  for (const auto& [input, expected] : cases) {
    const auto host = normalize_host(input);
    ASSERT_TRUE(host.has_value()) << input;
    EXPECT_EQ(*host, expected) << input;
  }
  for (const char* bad :
       // "a.." and its IDN form were accepted as "a." (found by the fuzzer: the name then changed when read again).
       {"", ".", "..", "a..b", "a..", "b\xC3\xBC..", "a%2e%2e", "exa mple.com", "a%2fb.example", "a%zz.example", "[::1"}) {
    EXPECT_FALSE(normalize_host(bad).has_value()) << bad;
  }
}

TEST(ParseUrl, SplitsTheParts) {
  const auto url = parse_url("HTTPS://user:pw@Example.COM:443/a/b?x=1#frag");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->scheme, "https");
  EXPECT_TRUE(url->has_userinfo);
  EXPECT_EQ(url->host, "example.com");
  EXPECT_FALSE(url->port.has_value());
  EXPECT_EQ(url->path, "/a/b");
  EXPECT_EQ(url->query, "x=1");
  EXPECT_EQ(url->fragment, "frag");
  EXPECT_EQ(url->origin(), "https://example.com");
}

TEST(ParseUrl, ReadsBackslashesAsABrowserDoes) {
  // A browser ends the authority at "\", so the host is evil.example, not the name after "@".
  const auto url = parse_url("https://evil.example\\@townchat.example/");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->host, "evil.example");
  EXPECT_FALSE(url->has_userinfo);
  EXPECT_EQ(url->serialize(), "https://evil.example/@townchat.example/");
}

TEST(ParseUrl, RefusesWhatIsNotAnAbsoluteUrl) {
  for (const char* bad : {"", "townchat.example", "/relative", "https:townchat.example", "https://",
                          "https://host:99999/", "https://host:8x/", "ht tp://a/", "https://a b/",
                          "https://a/\n", "1https://a/", "https://[::1/"}) {
    EXPECT_FALSE(parse_url(bad).has_value()) << bad;
  }
  EXPECT_TRUE(parse_url("about:blank").has_value());
}

TEST(ParseUrl, KeepsOnlyNonDefaultPorts) {
  EXPECT_EQ(parse_url("http://127.0.0.1:54321/x")->origin(), "http://127.0.0.1:54321");
  EXPECT_EQ(parse_url("https://h:443")->origin(), "https://h");
  EXPECT_EQ(parse_url("https://h:")->serialize(), "https://h/");
}

}  // namespace
}  // namespace qm
