#include "policy/csp.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Csp, ListsEveryDirectiveInOrderWithTheOrigins) {
  const Origins origins{.content_origin = "https://content.example",
                        .web_origin = "https://play.example",
                        .backend_origin = "https://project.backend.example"};
  EXPECT_EQ(build_csp(origins),
            "base-uri 'self'; "
            "connect-src 'self' blob: data: https://play.example https://project.backend.example "
            "wss://project.backend.example; "
            "default-src 'self'; font-src 'self' data:; form-action 'none'; frame-src 'none'; "
            "img-src 'self' blob: data: https:; media-src 'self' blob: data:; object-src 'none'; "
            "script-src 'self'; style-src 'self' 'unsafe-inline'; worker-src 'none'");
}

TEST(Csp, ConnectSourcesFollowTheBuild) {
  // The content server is reached only through content_fetch, never by the page.
  EXPECT_NE(build_csp({.content_origin = "https://content.example"})
                .find("connect-src 'self' blob: data:; "),
            std::string::npos);
  // A local backend over http is reached over ws; one origin shared by web and backend appears
  // once.
  const auto local = build_csp(
      {.web_origin = "http://127.0.0.1:54321", .backend_origin = "http://127.0.0.1:54321"});
  EXPECT_NE(
      local.find("connect-src 'self' blob: data: http://127.0.0.1:54321 ws://127.0.0.1:54321;"),
      std::string::npos);
  EXPECT_NE(build_csp({}, "ipc: http://ipc.localhost")
                .find("connect-src 'self' ipc: http://ipc.localhost blob: data:;"),
            std::string::npos);
}

}  // namespace
}  // namespace qm
