/*
 * Tests the shared host state. Minimized reports a change of the minimized flag only on the
 * observation that flips it, and this holds across racing threads. register_shared_state fills a
 * StateRegistry with five types in a fixed order and refuses a second registration of a name.
 * parse_origin accepts only a scheme, host and port, with the host lowercased.
 */
#include "lib/state.h"

#include <gtest/gtest.h>

#include <thread>

namespace qm {
namespace {

TEST(Minimized, ReportsEachTransitionOnce) {
  Minimized minimized;
  // Each pair is an observed state and what observe should return. The start is not minimized, so
  // a value comes back only when the state differs from the last one seen, and repeats give
  // nullopt.
  const std::pair<bool, std::optional<bool>> steps[] = {{false, std::nullopt}, {true, true},
                                                        {true, std::nullopt},  {false, false},
                                                        {false, std::nullopt}, {true, true}};
  for (const auto& [state, reported] : steps) {
    EXPECT_EQ(minimized.observe(state), reported);
  }
}

TEST(Minimized, RacingObserversReportOneTransition) {
  Minimized minimized;
  std::atomic<int> reports{0};
  std::vector<std::thread> threads;
  // Eight threads all observe true from the same starting state, and only one of them may win the
  // flip, so the count must end at exactly one.
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      if (minimized.observe(true)) {
        ++reports;
      }
    });
  }
  for (auto& t : threads) {
    t.join();
  }
  EXPECT_EQ(reports, 1);
}

TEST(SharedState, RegistersEachTypeOnceInOrder) {
  StateRegistry registry;
  const Origins origins{.content_origin = "https://content.example"};
  ASSERT_TRUE(register_shared_state(registry, build_constants(), origins).ok());
  EXPECT_EQ(registry.order(),
            (std::vector<std::string>{"Updates", "Content", "Origins", "OAuth", "Minimized"}));
  EXPECT_TRUE(registry.get<Content>().https_only());
  EXPECT_EQ(registry.get<Content>().user_agent(), "Quillowmeade/1.0.9 (Windows)");
  EXPECT_EQ(registry.get<Origins>().content_origin, "https://content.example");
  EXPECT_FALSE(registry.get<Minimized>().value());
  // Registering a name that is already present throws.
  EXPECT_THROW(registry.manage("Minimized", std::make_shared<Minimized>()), std::logic_error);

  StateRegistry local;
  ASSERT_TRUE(register_shared_state(local, build_constants(),
                                    Origins{.content_origin = "http://127.0.0.1:54321"})
                  .ok());
  // An http loopback content origin turns https_only off for Content, while the https origin above
  // leaves it on.
  EXPECT_FALSE(local.get<Content>().https_only());
}

TEST(Origins, ReadsOnlyWellFormedOrigins) {
  EXPECT_EQ(parse_origin("https://Project.Backend.Example"), "https://project.backend.example");
  EXPECT_EQ(parse_origin("http://127.0.0.1:54321"), "http://127.0.0.1:54321");
  EXPECT_EQ(parse_origin("https://h/"), "https://h");
  // Each of these is refused: empty, a path beyond "/", userinfo, a non-http scheme, a query, and
  // a bare host with no scheme.
  for (const char* bad : {"", "https://h/path", "https://u@h", "ftp://h", "https://h?x", "h"}) {
    EXPECT_FALSE(parse_origin(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace qm
