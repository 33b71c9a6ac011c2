/*
 * Tests content fetching against a local loopback server. It checks the URL rules of
 * check_content_url, how fetch_body handles statuses, size limits and transport failures, and the
 * binary reply of the content_fetch command. The ContentFetch fixture registers shared state whose
 * content origin is the server's origin. Each test scripts the next raw HTTP response with
 * respond() and can inspect the last request.
 */
#include "content/fetch.h"

#include <gtest/gtest.h>

#include "lib/commands.h"
#include "lib/crypto.h"
#include "lib/state.h"
#include "loopback_server.h"

namespace qm {
namespace {

using testing_support::LoopbackServer;

// Accepted URLs use https on the configured origin, where host case and an explicit port 443 do
// not matter. Their paths must sit under /manifests/ or /objects/sha256/.
TEST(ContentUrl, OnlyContentPathsOnTheContentOrigin) {
  const std::optional<std::string> origin = "https://cdn.example";
  const auto hex = std::string(64, 'a');
  for (const std::string& ok : std::vector<std::string>{
           "https://cdn.example/manifests/", "https://cdn.example/manifests/stable/web/latest.json",
        "https://CDN.example:443/manifests/stable/web/2026.12.16-1.json.sig",
        "https://cdn.example/objects/sha256/", "https://cdn.example/objects/sha256/aa/" + hex}) {
    EXPECT_TRUE(check_content_url(ok, origin)) << ok;
  }
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"manifests/latest.json", "refused: not a URL"},
      {"https://", "refused: not a URL"},
      {"http://cdn.example/manifests/latest.json", "refused: not the content CDN"},
      {"https://cdn.example:8443/manifests/latest.json", "refused: not the content CDN"},
      {"https://other.example/manifests/latest.json", "refused: not the content CDN"},
      {"https://cdn.example/objects/", "refused: not a content path"},
      {"https://cdn.example/objects/sha256", "refused: not a content path"},
      {"https://cdn.example/manifests", "refused: not a content path"},
      {"https://cdn.example/content/x.png", "refused: not a content path"},
      {"https://cdn.example/manifests/%2e%2e/secret", "refused: not a content path"},
      {"https://cdn.example/manifests/%2E%2E/secret", "refused: not a content path"},
      {"https://cdn.example/objects/sha256/aa%2Fbb", "refused: not a content path"},
      {"https://cdn.example/objects/sha256/aa%2fbb", "refused: not a content path"},
      {"https://cdn.example/manifests/../secret", "refused: not a content path"},
      {"https://cdn.example/manifests/./x", "refused: not a content path"},
      {"https://cdn.example/manifests/x\\..\\..\\y", "refused: not a content path"},
      {"https://cdn.example/manifests/x?v=1", "refused: not a content path"},
      {"https://cdn.example/manifests/x#top", "refused: not a content path"},
      {"https://user@cdn.example/manifests/x", "refused: not a content path"},
  };
  // Each refusal is checked for its exact message. Scheme, host and port mismatches read "not the
  // content CDN". Path problems read "not a content path": these are encoded dots or slashes in
  // either case, dot segments, backslashes, a query, a fragment or userinfo.
  for (const auto& [url, error] : refused) {
    const auto checked = check_content_url(url, origin);
    ASSERT_FALSE(checked) << url;
    EXPECT_EQ(checked.error(), error) << url;
  }
  // A build without a content origin refuses even a well-formed content path.
  EXPECT_EQ(check_content_url("https://cdn.example/manifests/x", std::nullopt).error(),
            "refused: this build has no content origin");
}

class ContentFetch : public ::testing::Test {
 protected:
  // The ASSERT stops the test when registering shared state fails, so no fetch runs against a
  // half-built registry.
  void SetUp() override {
    ASSERT_TRUE(register_shared_state(state_, build_constants(),
                                      Origins{.content_origin = server_.origin()}));
  }
  // The default limit of 1000 bytes is what StopsAtTheSizeLimit measures against.
  Result<std::string> fetch(const std::string& path, std::uint64_t limit = 1000) {
    return fetch_body(state_.get<Content>(), server_.origin() + path, limit);
  }

  LoopbackServer server_;
  StateRegistry state_;
};

// A 200 body is returned verbatim, and an empty body is still a success. Any non-success status
// becomes "http <code>" whatever the body says. The request line and User-Agent sent to the server
// are checked too.
TEST_F(ContentFetch, AnswersTheBodyOrTheStatus) {
  server_.respond(LoopbackServer::ok("{\"schema\":1}"));
  EXPECT_EQ(fetch("/manifests/stable/web/latest.json").value(), "{\"schema\":1}");
  EXPECT_NE(server_.last_request().find("GET /manifests/stable/web/latest.json HTTP/1.1\r\n"),
            std::string::npos);
  EXPECT_NE(server_.last_request().find("User-Agent: Quillowmeade/1.0.9 (Windows)"), std::string::npos);
  server_.respond(LoopbackServer::ok("not here", 404));
  EXPECT_EQ(fetch("/objects/sha256/aa/bb").error(), "http 404");
  server_.respond("HTTP/1.1 503 X\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(fetch("/objects/sha256/aa/bb").error(), "http 503");
  server_.respond(LoopbackServer::ok(""));
  EXPECT_EQ(fetch("/manifests/empty").value(), "");
}

// A body of exactly 1000 bytes passes, so the limit is inclusive. In the chunked case, each 0x190
// chunk carries 400 bytes. The running total reaches 1200 on the third chunk and is refused there,
// before the terminating chunk.
TEST_F(ContentFetch, StopsAtTheSizeLimit) {
  server_.respond(LoopbackServer::ok(std::string(1000, 'x')));
  EXPECT_EQ(fetch("/objects/sha256/aa/exact").value().size(), 1000U);
  // Declared too large: refused before the body is read.
  server_.respond("HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n" + std::string(1001, 'x'));
  EXPECT_EQ(fetch("/objects/sha256/aa/declared").error(), "too-large");
  // Undeclared (chunked): refused once the running total passes the limit.
  std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (int i = 0; i < 3; ++i) chunked += "190\r\n" + std::string(400, 'y') + "\r\n";
  server_.respond(chunked + "0\r\n\r\n");
  EXPECT_EQ(fetch("/objects/sha256/aa/chunked").error(), "too-large");
}

// The response declares 50 bytes but ends after 9. The error must be non-empty and must not look
// like an HTTP status, so a cut-off body is not mistaken for a server answer.
TEST_F(ContentFetch, ReportsTransportFailures) {
  server_.respond("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nonly part");
  const auto cut = fetch("/objects/sha256/aa/cut");
  ASSERT_FALSE(cut);
  EXPECT_FALSE(cut.error().starts_with("http ")) << cut.error();
  EXPECT_FALSE(cut.error().empty());
}

// The body holds a NUL and a 0xff byte, so this checks that raw bytes survive. The handler's
// result is binary, and reply_text wraps it as base64 under "bytes". Errors are wrapped under
// "error" and other values under "value". A non-content path is refused by the handler itself.
TEST_F(ContentFetch, TheCommandHandsRawBytesToThePage) {
  const auto commands = host_commands();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [](const Command& c) { return c.name == "content_fetch"; });
  ASSERT_NE(command, commands.end());
  EXPECT_TRUE(command->runs_on_pool);
  Services services{.build = &build_constants(), .state = &state_};
  const std::string body("\x00\x01\xff png", 8);
  server_.respond(LoopbackServer::ok(body));
  const auto result =
      run_guarded(command->handler, {{"url", server_.origin() + "/objects/sha256/aa/bytes"}}, services);
  ASSERT_TRUE(result) << result.error();
  ASSERT_TRUE(result.value().is_binary());
  EXPECT_EQ(reply_text(result), "{\"bytes\":\"" + base64_encode(body) + "\"}");
  EXPECT_EQ(run_guarded(command->handler, {{"url", server_.origin() + "/assets/x.png"}}, services).error(),
            "refused: not a content path");
  EXPECT_EQ(reply_text(Error{"too-large"}), "{\"error\":\"too-large\"}");
  EXPECT_EQ(reply_text(Json{{"a", 1}}), "{\"value\":{\"a\":1}}");
}

}  // namespace
}  // namespace qm
