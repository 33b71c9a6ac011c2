/*
 * Exercises the update flow end to end against a loopback HTTP server. app_update_check fetches
 * and judges a signed release description. app_update_install downloads, resumes, verifies and
 * hands the archive to an installer, and app_update_cancel stops a download. The Updater fixture
 * registers shared state, points the settings at the server and signs descriptions with a test
 * key. It also records progress events, pauses and installer calls so each test can assert on
 * them. Install needs a prior successful check, which leaves the pending release it uses; the
 * progress throttle and the endpoint rule are tested on their own.
 */
#include "updates/updater.h"

#include <gtest/gtest.h>

#include "delivery_fixture.h"
#include "loopback_server.h"

namespace qm {
namespace {

using testing_support::LoopbackServer;
using Clock = ProgressThrottle::Clock;

// The body the server serves as the archive. Its 28-byte size is also the size every description
// announces, whatever the version.
const std::string kArchive = "the release archive of 1.1.0";

// Records what it was given; the real installer replaces the program and ends the process.
class RecordingInstaller : public Installer {
 public:
  // Returns `answer`. With ok, install still ends in the "installer did not start" error, since a
  // real installer would end the process; with an Error, that error is passed through.
  Status install(const Release& release, const std::string& archive) override {
    installed.emplace_back(release.version, archive);
    return answer;
  }
  std::vector<std::pair<std::string, std::string>> installed;
  Status answer = ok_status();
};

class Updater : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registers the shared types with the server as the content origin. Updates and Content taken
    // below live in this registry, so state_ must outlive context_, which member order guarantees.
    ASSERT_TRUE(register_shared_state(state_, build_constants(),
                                      Origins{.content_origin = server_.origin()}));
    settings_.endpoints = {server_.origin() + "/desktop/windows/stable/latest.json"};
    // The trusted key is the public half of channel_, the same pair that signs descriptions and
    // policies, so signatures verify unless a test signs other bytes.
    settings_.public_key = release::minisign_public_key_setting(channel_);
    context_.state = &state_.get<Updates>();
    context_.client = &state_.get<Content>();
    context_.settings = &settings_;
    context_.current_version = "1.0.9";
    // Progress events are kept for phases() and pauses are summed instead of slept, so tests
    // compare waiting times exactly without waiting.
    context_.emit_progress = [this](const nlohmann::json& event) { events_.push_back(event); };
    context_.pause = [this](std::chrono::milliseconds pause) { paused_ += pause; };
    context_.installer = &installer_;
  }

  // Builds a description with one platform entry whose signature covers `archive` under a trusted
  // comment naming `version`. Passing other bytes than those served makes the install's signature
  // check fail.
  std::string description(const std::string& version = "1.1.0", const std::string& archive = kArchive,
                          std::optional<std::string> min_client = std::nullopt,
                          std::optional<std::string> policy_version = std::nullopt) {
    nlohmann::json d{
        {"version", version},
        {"notes", "Winter festival"},
        {"pub_date", "2026-12-16T12:00:00Z"},
        {"platforms",
         {{"linux-x86_64",
           {{"url", server_.origin() + "/updates/quillowmeade-" + version + ".tar"},
            {"signature", base64_encode(release::minisign_sign(
                              channel_, archive, "timestamp:1\tfile:a.tar\tversion:" + version))},
            {"size", kArchive.size()}}}}}};
    // With a minimum client version, a policy signature is added over the channel, policy_version
    // (defaulting to the release version) and the minimum. A policy_version other than `version`
    // signs a policy for another release.
    if (min_client) {
      d["minClientVersion"] = *min_client;
      d["minClientVersionSignature"] = base64_encode(release::minisign_sign(
          channel_, update_policy_text("stable", policy_version.value_or(version), *min_client), "p"));
    }
    return d.dump();
  }

  // Lists the phase of each recorded progress event, in order.
  std::vector<std::string> phases() const {
    std::vector<std::string> out;
    for (const auto& event : events_) out.push_back(event["phase"]);
    return out;
  }

  LoopbackServer server_;
  StateRegistry state_;
  release::KeyPair channel_ = fixture::key('u');
  UpdateSettings settings_;
  UpdateContext context_;
  RecordingInstaller installer_;
  std::vector<nlohmann::json> events_;
  std::chrono::milliseconds paused_{0};
};

TEST_F(Updater, ChecksDownloadsVerifiesAndHandsTheArchiveToTheInstaller) {
  server_.respond(LoopbackServer::ok(description("1.1.0", kArchive, "1.1.0")));
  const auto checked = app_update_check(context_);
  ASSERT_TRUE(checked) << checked.error();
  EXPECT_EQ(checked.value(), (nlohmann::json{{"state", "available"},
                                             {"current", "1.0.9"},
                                             {"version", "1.1.0"},
                                             {"notes", "Winter festival"},
                                             {"date", "2026-12-16T12:00:00Z"},
                                             {"minClientVersion", "1.1.0"},
                                             {"policy", "verified"}}));
  EXPECT_NE(server_.last_request().find("GET /desktop/windows/stable/latest.json"), std::string::npos);

  std::vector<bool> window;
  context_.show_window = [&window](bool visible) { window.push_back(visible); };
  server_.respond(LoopbackServer::ok(kArchive));
  // With the recording installer answering ok, this error is what a successful hand-over looks
  // like here.
  EXPECT_EQ(app_update_install(context_).error(), "install: the installer did not start");
  EXPECT_NE(server_.last_request().find("Accept: application/octet-stream"), std::string::npos);
  EXPECT_EQ(window, (std::vector<bool>{false, true}));  // hidden while the installer ran, then back
  ASSERT_EQ(installer_.installed.size(), 1U);
  EXPECT_EQ(installer_.installed[0], std::pair(std::string("1.1.0"), kArchive));
  EXPECT_EQ(phases(), (std::vector<std::string>{"downloading", "verifying", "installing"}));
  // The first event already counts the full size: the short body was read in one chunk, and the
  // throttle always emits the first chunk.
  EXPECT_EQ(events_[0]["downloaded"], kArchive.size());
  EXPECT_EQ(events_[0]["total"], kArchive.size());
  // No resume waits happened, so the only pause is the one taken while installing.
  EXPECT_EQ(paused_, kInstallingPause);
  // The installing flag is cleared again once install returns.
  EXPECT_FALSE(context_.state->installing.load());
}

TEST_F(Updater, ASameOrOlderReleaseIsUpToDateAndClearsThePendingOne) {
  server_.respond(LoopbackServer::ok(description("1.1.0")));
  ASSERT_TRUE(app_update_check(context_));
  server_.respond(LoopbackServer::ok(description("1.0.8")));
  // A release older than 1.0.9 reports upToDate and also drops the 1.1.0 found before, so install
  // has nothing pending.
  EXPECT_EQ(app_update_check(context_).value(),
            (nlohmann::json{{"state", "upToDate"}, {"current", "1.0.9"}}));
  EXPECT_EQ(app_update_install(context_).error(), "none: check for updates first");
}

TEST_F(Updater, AMinimumVersionSignedForAnotherReleaseIsOfferedAsOptional) {
  // The minimum 1.1.0 is signed inside a policy for 1.0.10, so it does not match the policy text
  // of release 1.1.0.
  server_.respond(LoopbackServer::ok(description("1.1.0", kArchive, "1.1.0", "1.0.10")));
  ::testing::internal::CaptureStderr();
  const auto checked = app_update_check(context_);
  const auto log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(checked);
  // An unverifiable policy makes the update optional: the minimum is dropped, policy reads
  // invalid, and exactly one line goes to stderr.
  EXPECT_EQ(checked.value()["policy"], "invalid");
  EXPECT_TRUE(checked.value()["minClientVersion"].is_null());
  EXPECT_EQ(log, "[updates] minClientVersion 1.1.0 of 1.1.0: is not signed by this channel's key: "
                 "offered as optional\n");
  server_.respond(LoopbackServer::ok(description("1.1.0")));
  // A description without any minimum gives policy none.
  EXPECT_EQ(app_update_check(context_).value()["policy"], "none");
}

TEST_F(Updater, CheckFailuresCarryTheirKind) {
  const auto check_with = [&](const std::string& response) {
    server_.respond(response);
    return app_update_check(context_);
  };
  EXPECT_EQ(check_with(LoopbackServer::ok("gone", 404)).error(),
            "unavailable: the release description answered http 404");
  EXPECT_EQ(check_with(LoopbackServer::ok("{")).error(),
            "manifest: the release description is not a JSON object");
  auto foreign = nlohmann::json::parse(description());
  foreign["platforms"] = {{"windows-x86_64", foreign["platforms"]["linux-x86_64"]}};
  EXPECT_EQ(check_with(LoopbackServer::ok(foreign.dump())).error(),
            "unsupported-platform: the release has no entry for this platform");
  // Announcing 99 bytes but sending one makes the transport fail. Only the "network: " prefix is
  // fixed; the rest comes from the transport.
  EXPECT_TRUE(check_with("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n{").error().starts_with("network: "));

  // Plain http to a host other than loopback is refused as not configured.
  settings_.endpoints = {"http://updates.example/latest.json"};
  EXPECT_EQ(app_update_check(context_).error(),
            "not-configured: the update endpoint does not use a secure protocol");
  settings_.endpoints.clear();
  EXPECT_EQ(app_update_check(context_).error(), "not-configured: no update endpoint is configured");
  // While installing, check answers busy. Install answers none instead, because no check in this
  // test succeeded, so the pending-release test comes before the busy test.
  context_.state->installing = true;
  EXPECT_EQ(app_update_check(context_).error(), "busy: an update is being installed");
  EXPECT_EQ(app_update_install(context_).error(), "none: check for updates first");
}

TEST_F(Updater, RefusesTamperedDownloadsAndKeepsTheReleaseForARetry) {
  server_.respond(LoopbackServer::ok(description()));
  ASSERT_TRUE(app_update_check(context_));
  // Each download is refused in turn. The first has the right length but a bad signature, the
  // second is longer than the 28 announced bytes, and the third is an http error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {LoopbackServer::ok("the release archive of 6.6.6"), "signature: the signature does not match"},
      {LoopbackServer::ok(kArchive + " and more"), "download: the release archive is larger than announced"},
      {LoopbackServer::ok("missing", 404), "download: the release archive answered http 404"},
  };
  for (const auto& [response, error] : cases) {
    server_.respond(response);
    EXPECT_EQ(app_update_install(context_).error(), error);
    EXPECT_FALSE(context_.state->installing.load());
  }
  // None reached the installer. The pending release survived each failure, since install was
  // repeated without a new check.
  EXPECT_TRUE(installer_.installed.empty());
  // A newer release whose signature covers other bytes than those served.
  server_.respond(LoopbackServer::ok(description("1.2.0", "other bytes")));
  ASSERT_TRUE(app_update_check(context_));
  server_.respond(LoopbackServer::ok(kArchive));
  EXPECT_EQ(app_update_install(context_).error(), "signature: the signature does not match");

  server_.respond(LoopbackServer::ok(description()));
  ASSERT_TRUE(app_update_check(context_));
  server_.respond(LoopbackServer::ok(kArchive));
  // A failing installer's error becomes install's result unchanged.
  installer_.answer = Error{"install: the program folder is read-only"};
  EXPECT_EQ(app_update_install(context_).error(), "install: the program folder is read-only");
}

// A full-length answer whose connection closes after `cut` bytes of the body.
std::string cut_answer(const std::string& body, std::size_t cut) {
  // Content-Length promises the whole body while only `cut` bytes follow, so the client sees the
  // connection end early.
  return "HTTP/1.1 200 X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body.substr(0, cut);
}

// The rest of the body from `from`, labelled as starting at `labelled` (a server may answer another range).
std::string range_answer(const std::string& body, std::size_t from, std::size_t labelled) {
  // Content-Range names `labelled` as the start while the bytes sent begin at `from`. With the
  // 28-byte archive, from 14 and labelled 3, the header says bytes 3-27/28 but only 14 bytes
  // follow.
  return "HTTP/1.1 206 X\r\nContent-Range: bytes " + std::to_string(labelled) + "-" +
         std::to_string(body.size() - 1) + "/" + std::to_string(body.size()) +
         "\r\nContent-Length: " + std::to_string(body.size() - from) + "\r\nConnection: close\r\n\r\n" +
         body.substr(from);
}

TEST_F(Updater, ACutDownloadResumesWhereItStoppedOrStartsAgainCleanly) {
  server_.respond(LoopbackServer::ok(description()));
  ASSERT_TRUE(app_update_check(context_));
  // 14 of the 28 bytes.
  const std::size_t half = kArchive.size() / 2;
  const std::string ok_error = "install: the installer did not start";
  std::string bent = kArchive;  // the same length, another last byte: a file changed on the server
  bent.back() = '!';
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    std::string error;  // the install's answer (its start, for a transport failure)
    // Number of resume waits the case takes. The expected pause is kDownloadResumeWait times
    // 1+2+…+resumes, plus the installing pause on success.
    int resumes;
  };
  // Answers serve requests in order. A wrong range and a 416 each cost a resume wait. A resumed
  // archive that fails the signature is fetched whole again without a wait: one resume for three
  // answers.
  const Case cases[] = {
      {"the rest is asked for and added",
       {cut_answer(kArchive, half), range_answer(kArchive, half, half)},
       ok_error,
       1},
      {"a server without ranges sends it all again",
       {cut_answer(kArchive, half), LoopbackServer::ok(kArchive)},
       ok_error,
       1},
      {"another range than the one asked for is never added",
       {cut_answer(kArchive, half), range_answer(kArchive, half, 3), range_answer(kArchive, half, half)},
       ok_error,
       2},
      {"held bytes that no longer fit start again",
       {cut_answer(kArchive, half), LoopbackServer::ok("", 416), LoopbackServer::ok(kArchive)},
       ok_error,
       2},
      {"pieces that do not make the signed archive are fetched whole once more",
       {cut_answer(kArchive, half), range_answer(bent, half, half), LoopbackServer::ok(kArchive)},
       ok_error,
       1},
      {"cut more often than it may resume",
       std::vector<std::string>(kDownloadResumes + 1, cut_answer(kArchive, half)),
       "network: the release archive could not be downloaded",
       kDownloadResumes},
  };
  for (const auto& c : cases) {
    installer_.installed.clear();
    events_.clear();
    paused_ = {};
    for (const auto& answer : c.answers) server_.respond(answer);
    const auto installed = app_update_install(context_);
    // rfind at position 0 checks that the error starts with the expected text, which for the
    // transport failure is only its prefix.
    EXPECT_EQ(installed.error().rfind(c.error, 0), 0U) << c.name << ": " << installed.error();
    std::chrono::milliseconds waited{};
    // Waits grow linearly: the i-th resume waits kDownloadResumeWait times i, so two resumes wait
    // 1+2 = 3 units.
    for (int i = 1; i <= c.resumes; ++i) waited += kDownloadResumeWait * i;
    if (c.error == ok_error) {
      ASSERT_EQ(installer_.installed.size(), 1U) << c.name;
      EXPECT_EQ(installer_.installed[0].second, kArchive) << c.name;
      // The completed download event is third from the end, followed by verifying and installing.
      EXPECT_EQ(events_[events_.size() - 3]["downloaded"], kArchive.size()) << c.name;
      waited += kInstallingPause;
    } else {
      EXPECT_TRUE(installer_.installed.empty()) << c.name;
    }
    EXPECT_EQ(paused_, waited) << c.name;
  }
  // what the attempt that gave up had received is resumed by the next install: only the rest is asked for
  server_.respond(range_answer(kArchive, half, half));
  ASSERT_EQ(app_update_install(context_).error(), ok_error);
  // The request asks only for bytes 14 onward, so the half held from the failed case was kept.
  EXPECT_NE(server_.last_request().find("Range: bytes=" + std::to_string(half) + "-"), std::string::npos);
  EXPECT_EQ(installer_.installed.back().second, kArchive);
}

TEST_F(Updater, ACancelledDownloadCanStartAgainWithoutANewCheck) {
  server_.respond(LoopbackServer::ok(description()));
  ASSERT_TRUE(app_update_check(context_));
  // Cancelling from inside the first progress event stops the download mid-transfer.
  context_.emit_progress = [this](const nlohmann::json&) { app_update_cancel(*context_.state); };
  server_.respond(LoopbackServer::ok(kArchive));
  EXPECT_EQ(app_update_install(context_).error(), "cancelled: the download was stopped");
  EXPECT_FALSE(context_.state->installing.load());
  // Both installing and the cancel request are reset, so the next install is not cancelled at
  // once.
  EXPECT_FALSE(context_.state->cancel);

  // The pending release survives a cancel, so install works again without a new check.
  context_.emit_progress = nullptr;
  server_.respond(LoopbackServer::ok(kArchive));
  EXPECT_EQ(app_update_install(context_).error(), "install: the installer did not start");
  app_update_cancel(*context_.state);  // nothing running: nothing happens
}

TEST_F(Updater, ASecondInstallWhileOneRunsIsBusy) {
  server_.respond(LoopbackServer::ok(description()));
  ASSERT_TRUE(app_update_check(context_));
  std::optional<Result<nlohmann::json>> second;
  context_.emit_progress = [&](const nlohmann::json& event) {
    // The nested install runs on the same thread while the first holds installing. It answers busy
    // rather than none, since a release is pending.
    if (!second && event["phase"] == "downloading") second = app_update_install(context_);
  };
  server_.respond(LoopbackServer::ok(kArchive));
  EXPECT_EQ(app_update_install(context_).error(), "install: the installer did not start");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->error(), "busy: an update is already being installed");
}

TEST(ProgressThrottle, EmitsTheFirstChunkThenAtMostEvery120Ms) {
  // A fixed clock point and explicit times make the throttle's decisions deterministic.
  const auto t0 = Clock::time_point(std::chrono::seconds(100));
  ProgressThrottle known(t0);
  const auto at = [&](int ms) { return t0 + std::chrono::milliseconds(ms); };
  EXPECT_EQ(known.add(10, 100, at(0)), (nlohmann::json{{"phase", "downloading"}, {"downloaded", 10}, {"total", 100}}));
  EXPECT_FALSE(known.add(20, 100, at(50)));
  // 119 ms after the first event is still inside the interval; 120 ms is the first time allowed.
  EXPECT_FALSE(known.add(30, 100, at(119)));
  EXPECT_TRUE(known.add(40, 100, at(120)));
  EXPECT_TRUE(known.add(100, 100, at(121)));  // the chunk that completes the known size
  ProgressThrottle unknown(t0);
  // With no known total the event's total is null. 100 ms is too soon, and 240 ms is past the 120
  // ms interval.
  EXPECT_EQ(unknown.add(5, std::nullopt, at(0)).value()["total"], nullptr);
  EXPECT_FALSE(unknown.add(5000, std::nullopt, at(100)));
  EXPECT_TRUE(unknown.add(6000, std::nullopt, at(240)));
}

TEST(UpdateEndpoint, IsHttpsOrTheLocalChannel) {
  EXPECT_TRUE(is_secure_endpoint("https://content.example/desktop/windows/stable/latest.json"));
  EXPECT_TRUE(is_secure_endpoint("http://127.0.0.1:54321/desktop/windows/stable/latest.json"));
  EXPECT_FALSE(is_secure_endpoint("http://content.example/latest.json"));
  EXPECT_FALSE(is_secure_endpoint("https://user@content.example/latest.json"));
  EXPECT_FALSE(is_secure_endpoint("latest.json"));
}

}  // namespace
}  // namespace qm
