/*
 * Tests the OAuth sign-in loopback listener, its request parser and the page it returns.
 * oauth_listen validates the state and opens a one-shot HTTP listener on its own thread, returning
 * the port. oauth_wait then blocks until that listener hands over a code or an error, or until a
 * timeout, a replacing listen or shutdown ends it. read_callback decides whether a request is the
 * redirect and what it carries, and callback_answer builds the exact bytes sent back. The Listener
 * fixture drives a real socket with short timings and counts how often the bring-to-front callback
 * runs.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <boost/asio.hpp>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "oauth/callback.h"
#include "oauth/sign_in.h"

namespace qm {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

// A 41-character URL-safe state, inside the accepted 32..128 range, shared by every test as the
// expected value.
const std::string kState = "Qz7-_abcdefghijklmnopqrstuvwxyz0123456789";

std::string get(std::string_view target) {
  return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::optional<Result<std::string>> judge(std::string_view target) {
  return oauth::read_callback(get(target), kState);
}

TEST(SignInState, OnlyUrlSafeStatesOfTheRightLengthAreAccepted) {
  struct Case {
    std::string state;
    bool valid;
  };
  // Only lengths 32 through 128 are accepted. '+', '/', '=', '%' and space are refused wherever
  // they appear.
  for (const auto& c : std::vector<Case>{{std::string(31, 'a'), false},
                                         {std::string(32, 'a'), true},
                                         {std::string(128, 'Z'), true},
                                         {std::string(129, 'Z'), false},
                                         {std::string(40, 'a') + "+", false},
                                         {std::string(40, 'a') + "/", false},
                                         {std::string(40, 'a') + "=", false},
                                         {std::string(40, 'a') + "%41", false},
                                         {std::string(40, 'a') + " ", false},
                                         {"", false},
                                         {kState, true}}) {
    EXPECT_EQ(oauth::valid_state(c.state), c.valid) << c.state;
  }
}

TEST(SignInState, AMalformedStateOpensNothing) {
  OAuth oauth;
  for (const auto& state : {std::string(31, 'a'), std::string(129, 'a'), std::string(40, '/')}) {
    // Each malformed state is refused before anything opens, so no runtime, socket or thread
    // exists afterwards.
    auto port = oauth_listen(oauth, state, nullptr);
    ASSERT_FALSE(port.ok());
    EXPECT_EQ(port.error(), "refused: malformed state");
  }
  EXPECT_EQ(oauth.runtime, nullptr);  // no socket, not even the network thread
  EXPECT_EQ(oauth_wait(oauth).error(), "no sign-in in progress");
}

TEST(SignInCallback, ReadsOnlyTheRealRedirect) {
  const std::string state = "state=" + kState;
  const std::string long_error(250, 'e');
  struct Case {
    std::string request;
    std::optional<std::string> code;   // success
    std::optional<std::string> error;  // failure; neither: not the callback
  };
  // The first code wins, up to 512 characters. Codes that are too long, empty, percent-encoded or
  // contain '+' are malformed. The error description is decoded, with '+' and %20 becoming spaces,
  // and the error alone is used when no description is given.
  const std::vector<Case> cases = {
      {get("/auth/callback?" + state + "&code=abc"), "abc", {}},
      {get("/auth/callback?code=a-b_c.d~9&" + state), "a-b_c.d~9", {}},
      {get("/auth/callback?" + state + "&code=first&code=second"), "first", {}},
      {get("/auth/callback?" + state + "&code=" + std::string(512, 'c')),
       std::string(512, 'c'),
       {}},
      {get("/auth/callback?" + state +
           "&error=access_denied&error_description=The+user%20said%20no"),
       {},
       "The user said no"},
      {get("/auth/callback?" + state + "&error=access_denied"), {}, "access_denied"},
      {get("/auth/callback?" + state + "&error=" + long_error), {}, std::string(200, 'e')},
      {get("/auth/callback?" + state + "&code=" + std::string(513, 'c')),
       {},
       "malformed authorization code"},
      {get("/auth/callback?" + state + "&code=ab%25cd"), {}, "malformed authorization code"},
      {get("/auth/callback?" + state + "&code="), {}, "malformed authorization code"},
      {get("/auth/callback?" + state + "&code=a+b"), {}, "malformed authorization code"},
      // Not the callback: the listener answers 404 and keeps waiting.
      {"POST /auth/callback?" + state + "&code=abc HTTP/1.1\r\n\r\n", {}, {}},
      {"get /auth/callback?" + state + "&code=abc HTTP/1.1\r\n\r\n", {}, {}},
      {get("/favicon.ico"), {}, {}},
      {get("/auth/callback/?" + state + "&code=abc"), {}, {}},
      {get("/auth/callback?code=abc"), {}, {}},
      {get("/auth/callback?state=" + kState + "x&code=abc"), {}, {}},
      {get("/auth/callback?state=" + kState.substr(1) + "&code=abc"), {}, {}},
      {get("/auth/callback?state=wrong&" + state + "&code=abc"), {}, {}},
      {get("/auth/callback?" + state), {}, {}},
      {"", {}, {}},
      {"GET\r\n\r\n", {}, {}},
  };
  for (const auto& c : cases) {
    const auto result = oauth::read_callback(c.request, kState);
    if (!c.code && !c.error) {
      EXPECT_FALSE(result.has_value()) << c.request;
    } else {
      ASSERT_TRUE(result.has_value()) << c.request;
      EXPECT_EQ(result->ok(), c.code.has_value()) << c.request;
      EXPECT_EQ(result->ok() ? result->value() : result->error(), c.code ? *c.code : *c.error);
    }
  }
  // A provider's error description is cut by characters, never inside a Thai letter.
  const auto thai =
      judge("/auth/callback?" + state + "&error=x&error_description=" + std::string(199, 'a') +
            "%E0%B8%81%E0%B8%81");
  ASSERT_TRUE(thai.has_value());
  EXPECT_EQ(thai->error(), std::string(199, 'a') + "\xE0\xB8\x81");
}

TEST(SignInCallback, AnswersThePageOrAnEmpty404) {
  const std::string headers =
      "Content-Type: text/html; charset=utf-8\r\n"
      "Content-Length: 345\r\n"
      "Cache-Control: no-store\r\n"
      "Referrer-Policy: no-referrer\r\n"
      "Connection: close\r\n\r\n";
  // Content-Length in the headers is fixed at 345, so the page must stay exactly that many bytes.
  EXPECT_EQ(oauth::answer_page().size(), 345U);
  EXPECT_EQ(oauth::callback_answer(true),
            "HTTP/1.1 200 OK\r\n" + headers + std::string(oauth::answer_page()));
  const std::string page(oauth::answer_page());
  EXPECT_TRUE(page.starts_with("<!doctype html><meta charset=utf-8><title>Quillowmeade</title>"));
  EXPECT_NE(page.find("<p>กลับไปที่เกมได้เลย ปิดหน้านี้ได้</p>"), std::string::npos);
  EXPECT_NE(page.find("<p>You can return to the game and close this tab.</p>"), std::string::npos);
  // The page carries no script, and the 404 has an empty body with the same caching and referrer
  // headers.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(oauth::callback_answer(false),
            "HTTP/1.1 404 Not Found\r\n"
            "Content-Type: text/html; charset=utf-8\r\n"
            "Content-Length: 0\r\n"
            "Cache-Control: no-store\r\n"
            "Referrer-Policy: no-referrer\r\n"
            "Connection: close\r\n\r\n");
}

// A plain HTTP client: sends `request` and reads the answer until the listener closes.
std::string send(std::uint16_t port, const std::string& request) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
  // A listener held up by another connection fails the test instead of hanging it.
  const timeval limit{.tv_sec = 10, .tv_usec = 0};
  // SO_RCVTIMEO is set directly on the native socket because asio::read blocks. The read's error
  // is ignored, since end of file is how every answer ends.
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  asio::write(socket, asio::buffer(request));
  std::string answer;
  boost::system::error_code error;
  asio::read(socket, asio::dynamic_buffer(answer), error);
  return answer;
}

// pending is read under oauth.lock. Tests poll it until oauth_wait has taken the receiver, so a
// later listen or shutdown surely meets a waiting caller.
bool pending(OAuth& oauth) {
  const std::lock_guard guard(oauth.lock);
  return oauth.pending != nullptr;
}

// Tries for about two seconds, 200 attempts 10 ms apart, because the listener closes its socket on
// its own thread after the result.
bool refuses_connections(std::uint16_t port) {
  for (int attempt = 0; attempt < 200; ++attempt) {  // the listener stops on its own thread
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
    if (error == asio::error::connection_refused) {
      return true;
    }
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

class Listener : public ::testing::Test {
 protected:
  // A 300 ms read timeout lets a stalled connection give up quickly. The 20 s and 25 s limits stay
  // well clear of every test's run time.
  OAuth oauth{oauth::Timing{.lifetime = 20s, .wait_limit = 25s, .read_timeout = 300ms}};
  // Counts bring-to-front calls. It is atomic because the listener thread increments it while the
  // test thread reads it.
  std::atomic<int> fronted{0};

  std::uint16_t listen() {
    auto port = oauth_listen(oauth, kState, [this] { ++fronted; });
    EXPECT_TRUE(port.ok());
    EXPECT_GT(port.ok() ? port.value() : 0, 0);
    return port.ok() ? port.value() : 0;
  }
  // The window is brought to the front on the listener's thread just after the result is handed over.
  int fronted_soon() {
    for (int i = 0; i < 100 && fronted == 0; ++i) {
      std::this_thread::sleep_for(10ms);
    }
    return fronted;
  }
  // Runs oauth_wait on another thread, so the test can send requests while the wait blocks.
  std::future<Result<std::string>> wait() {
    return std::async(std::launch::async, [this] { return oauth_wait(oauth); });
  }
};

TEST_F(Listener, TheRedirectHandsTheCodeToTheWaitAndTheBrowserThePage) {
  const auto port = listen();
  auto code = wait();
  EXPECT_TRUE(send(port, get("/favicon.ico")).starts_with("HTTP/1.1 404 Not Found\r\n"));
  EXPECT_TRUE(send(port, get("/auth/callback?state=wrong-state-wrong-state-wrong-state&code=x"))
                  .starts_with("HTTP/1.1 404 Not Found\r\n"));
  EXPECT_TRUE(send(port, "POST /auth/callback?state=" + kState + "&code=x HTTP/1.1\r\n\r\n")
                  .starts_with("HTTP/1.1 404 Not Found\r\n"));
  // Requests that answer 404 neither end the sign-in nor bring the window forward.
  EXPECT_EQ(fronted, 0);
  EXPECT_EQ(send(port, get("/auth/callback?state=" + kState + "&code=abc")),
            oauth::callback_answer(true));
  const auto result = code.get();
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result.value(), "abc");
  EXPECT_EQ(fronted_soon(), 1);
  EXPECT_TRUE(refuses_connections(port));  // one-shot: the socket is closed
  EXPECT_EQ(oauth_wait(oauth).error(), "no sign-in in progress");
}

TEST_F(Listener, TheProviderRefusalEndsTheSignInWithItsText) {
  const auto port = listen();
  EXPECT_EQ(send(port, get("/auth/callback?state=" + kState +
                           "&error=access_denied&error_description=Access%20was+denied")),
            oauth::callback_answer(true));
  // No wait was running when the redirect came, so the result is kept until oauth_wait is called.
  const auto result = oauth_wait(oauth);  // the result waits in the channel for its taker
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "Access was denied");
  EXPECT_EQ(fronted_soon(), 1);
}

TEST_F(Listener, ASilentConnectionDoesNotHoldBackTheRealRedirect) {
  const auto port = listen();
  auto code = wait();
  asio::io_context io;
  tcp::socket silent(io);
  // Both stalled connections are opened before the real one. The real redirect must still be
  // answered within send's 10-second limit, and the 300 ms read timeout covers that.
  silent.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
  tcp::socket dribbling(io);  // sends a start and never the blank line
  dribbling.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
  asio::write(dribbling, asio::buffer(std::string("GET /auth/callback?state=")));
  EXPECT_EQ(send(port, get("/auth/callback?state=" + kState + "&code=real")),
            oauth::callback_answer(true));
  const auto result = code.get();
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result.value(), "real");
}

TEST_F(Listener, AnOversizedRequestIsJudgedAtTheHeaderLimit) {
  const auto port = listen();
  // No blank line ever comes; the first 8 KiB are enough to judge it.
  const std::string request =
      "GET /auth/callback?state=" + kState + "&code=big HTTP/1.1\r\nX: " + std::string(9000, 'x');
  // With 9000 filler bytes and no blank line, the listener judges the request on the first 8 KiB,
  // which already hold the state and code.
  EXPECT_EQ(send(port, request), oauth::callback_answer(true));
  EXPECT_EQ(oauth_wait(oauth).value(), "big");
}

TEST_F(Listener, ASecondListenReplacesTheFirst) {
  const auto first = listen();
  const auto second = listen();
  // Each listen opens a fresh socket. The first port then refuses connections, and only the second
  // listener's result reaches the new wait.
  EXPECT_NE(first, second);
  auto code = wait();  // belongs to the second listener
  EXPECT_TRUE(refuses_connections(first));
  send(second, get("/auth/callback?state=" + kState + "&code=second"));
  EXPECT_EQ(code.get().value(), "second");
}

TEST_F(Listener, AListenWhileWaitingCancelsTheWait) {
  const auto first = listen();
  auto cancelled = wait();
  while (pending(oauth)) {  // until the wait has taken the receiver
    std::this_thread::sleep_for(1ms);
  }
  // A listen during a wait ends that wait with "cancelled". The new listener's code is then taken
  // by a fresh oauth_wait.
  const auto second = listen();
  EXPECT_EQ(cancelled.get().error(), "cancelled");
  EXPECT_TRUE(refuses_connections(first));
  send(second, get("/auth/callback?state=" + kState + "&code=again"));
  EXPECT_EQ(oauth_wait(oauth).value(), "again");
}

TEST(SignInTimeout, TheListenerGivesUpAndClosesItsSocket) {
  // The 100 ms lifetime ends the listener long before the 5 s wait limit, so the wait reports a
  // timeout.
  OAuth oauth{oauth::Timing{.lifetime = 100ms, .wait_limit = 5s, .read_timeout = 50ms}};
  const auto port = oauth_listen(oauth, kState, nullptr);
  ASSERT_TRUE(port.ok());
  EXPECT_EQ(oauth_wait(oauth).error(), "timeout");
  EXPECT_TRUE(refuses_connections(port.value()));
}

TEST(SignInTimeout, TheWaitGivesUpWhenTheListenerIsSilent) {
  // Here the wait limit runs out first. The listener is still within its 5 s lifetime, yet it
  // closes too.
  OAuth oauth{oauth::Timing{.lifetime = 5s, .wait_limit = 100ms, .read_timeout = 50ms}};
  const auto port = oauth_listen(oauth, kState, nullptr);
  ASSERT_TRUE(port.ok());
  EXPECT_EQ(oauth_wait(oauth).error(), "timeout");
  EXPECT_TRUE(refuses_connections(port.value()));  // the abandoned listener stops too
}

TEST(SignInShutdown, EndsAWaitAndRefusesNewListens) {
  OAuth oauth;
  ASSERT_TRUE(oauth_listen(oauth, kState, nullptr).ok());
  auto waiting = std::async(std::launch::async, [&] { return oauth_wait(oauth); });
  while (pending(oauth)) {
    std::this_thread::sleep_for(1ms);
  }
  // Shutdown cancels the current wait. Later listens fail to open, rather than starting a new
  // runtime.
  oauth.shutdown();
  EXPECT_EQ(waiting.get().error(), "cancelled");
  EXPECT_EQ(oauth_listen(oauth, kState, nullptr).error(), "could not open the sign-in listener");
}

}  // namespace
}  // namespace qm
