// The publishing tool writes what the host accepts: every version it publishes is read back with the
// host's own checks, an unchanged folder publishes nothing, a one-file change writes one object.
#include <gtest/gtest.h>

#include <fstream>

#include "content/manifest.h"
#include "delivery_fixture.h"
#include "files.h"
#include "keys.h"
#include "publish.h"
#include "updates/release.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary tree holding three source assets, with publish options pointing
// into it; read_back then reads the result the way the host would.
class PublishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name make the folder unique per run and per test, and remove_all
    // clears whatever an aborted run left behind.
    root_ = fs::temp_directory_path() /
            ("qm-publish-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    write("assets/farm.png", "png bytes");
    write("assets/maps/farm.json", "{\"map\":1}");
    write("assets/music/theme.ogg", "ogg bytes");
    options_.source = root_ / "assets";
    options_.out = root_ / "content";
    options_.origin = "http://127.0.0.1:54321";
    // Version names are built from this day string plus a counter that starts at 1.
    options_.today = "2026.12.16";
    // Files under the music folder form a pack that is not required; the rest fall into a core
    // pack, which reads back as required.
    options_.packs = {{"music", "/assets/music/", false}};
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((root_ / relative).parent_path());
    // Writes the bytes as given and creates parent folders; tests also call it to change a source
    // between publishes.
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }

  ContentConfig config() const {
    auto c = fixture::content_config(key_);
    c.client_version = "1.0.9";
    return c;
  }

  // The published version as the host reads it.
  Result<Manifest> read_back() {
    // Follows latest.json to the manifest and signature it names, and checks the signature over
    // the exact manifest bytes before the manifest itself is checked against the latest pointer.
    const auto dir = options_.out / "manifests/stable/web";
    const auto latest = parse_latest(release::read_file(dir / "latest.json").value(), config());
    if (!latest) return Error{latest.error()};
    const auto bytes = release::read_file(dir / latest.value().manifest).value();
    const auto signature = release::read_file(dir / latest.value().signature).value();
    if (auto verified = verify_manifest_signature(signature, bytes, config().trusted_keys); !verified) {
      return Error{verified.error()};
    }
    return check_manifest(bytes, config(), &latest.value());
  }

  fs::path root_;
  release::KeyPair key_ = fixture::key('p');
  release::ContentOptions options_;
};

TEST_F(PublishTest, PublishesAVersionTheHostAccepts) {
  const auto published = release::publish_content(options_, key_);
  ASSERT_TRUE(published) << published.error();
  // The first publish of a day gets counter 1, and each of the three sources becomes a newly
  // written object.
  EXPECT_EQ(published.value().version, "2026.12.16-1");
  EXPECT_EQ(published.value().objects_written, 3U);
  const auto manifest = read_back();
  ASSERT_TRUE(manifest) << manifest.error();
  ASSERT_EQ(manifest.value().files.size(), 3U);
  EXPECT_EQ(manifest.value().files[0].path, "/assets/farm.png");
  EXPECT_TRUE(manifest.value().pack("core")->required);
  EXPECT_FALSE(manifest.value().pack("music")->required);
  // Each stored object must pass the host's own object check against its manifest entry.
  for (const auto& file : manifest.value().files) {
    EXPECT_TRUE(check_object(file, release::read_file(options_.out / file.object).value())) << file.path;
  }
}

TEST_F(PublishTest, PublishesOnlyWhatChanged) {
  ASSERT_TRUE(release::publish_content(options_, key_));
  const auto again = release::publish_content(options_, key_);
  ASSERT_TRUE(again);
  // Publishing an unchanged folder reports no change and keeps the version it had.
  EXPECT_FALSE(again.value().changed);
  EXPECT_EQ(again.value().version, "2026.12.16-1");

  write("assets/farm.png", "new png bytes");
  const auto next = release::publish_content(options_, key_);
  ASSERT_TRUE(next) << next.error();
  EXPECT_EQ(next.value().version, "2026.12.16-2");
  // Only farm.png changed, so one object is written, and 13 is the length of "new png bytes".
  EXPECT_EQ(next.value().objects_written, 1U);
  EXPECT_EQ(next.value().bytes_written, 13U);
  ASSERT_TRUE(read_back());
  EXPECT_EQ(read_back().value().content_version, "2026.12.16-2");

  // On a new day the counter restarts at 1, even though farm.png goes back to bytes published
  // earlier.
  options_.today = "2026.12.17";
  write("assets/farm.png", "png bytes");
  EXPECT_EQ(release::publish_content(options_, key_).value().version, "2026.12.17-1");
}

TEST_F(PublishTest, RefusesDowngradesAndUnsafeFiles) {
  // An explicit version replaces the day-and-counter naming.
  options_.version = "2026.12.16-5";
  ASSERT_TRUE(release::publish_content(options_, key_));
  options_.version = "2026.12.16-4";
  EXPECT_EQ(release::publish_content(options_, key_).error(),
            "downgrade: 2026.12.16-4 is not newer than the published 2026.12.16-5");
  // A refused publish leaves the published version as it was.
  EXPECT_EQ(read_back().value().content_version, "2026.12.16-5");

  options_.version = "2026.12.16-6";
  write("assets/page.html", "<p>");
  // The unsafe file is refused even though the requested version is newer, and nothing is
  // published.
  EXPECT_EQ(release::publish_content(options_, key_).error(),
            "cannot publish /assets/page.html: not a safe asset path of an allowed type");
  EXPECT_EQ(read_back().value().content_version, "2026.12.16-5");
}

// Publishes an app archive, then checks that the host reads its description, verifies the archive
// and accepts the signed minimum client version.
TEST_F(PublishTest, PublishesAnAppReleaseTheHostAccepts) {
  write("release-1.1.0.tar", "archive of 1.1.0");
  release::AppOptions app;
  app.archive = root_ / "release-1.1.0.tar";
  app.version = "1.1.0";
  app.out = root_ / "updates";
  app.endpoint = "http://127.0.0.1:54321/desktop/windows/stable/latest.json";
  app.pub_date = "2026-12-16T12:00:00Z";
  app.min_client_version = "1.1.0";
  const auto name = release::publish_app(app, key_);
  ASSERT_TRUE(name) << name.error();
  EXPECT_EQ(name.value(), "quillowmeade-1.1.0-linux-x86_64.tar");

  const auto bytes = release::read_file(app.out / "desktop/windows/stable/latest.json").value();
  const auto check = read_release(bytes, app.endpoint, "1.0.9");
  ASSERT_TRUE(check) << check.error();
  const auto& published = check.value().release;
  // The archive URL is the endpoint's origin followed by the published name under an updates
  // folder.
  EXPECT_EQ(published.url, "http://127.0.0.1:54321/updates/quillowmeade-1.1.0-linux-x86_64.tar");
  const auto key = decode_minisign_key(release::minisign_public_key_setting(key_)).value();
  EXPECT_TRUE(verify_release_archive(published, key, release::read_file(app.out / name.value()).value(),
                                     "1.0.9"));
  EXPECT_EQ(verify_policy(published, key, "stable").state, PolicyState::kVerified);

  // A later publish under a version older than the one already in the description is refused.
  app.version = "1.0.10";
  EXPECT_EQ(release::publish_app(app, key_).error(),
            "downgrade: 1.0.10 is not newer than the published 1.1.0");
}

TEST_F(PublishTest, KeysAreMadeOnceAndKeptPrivate) {
  const auto dir = root_ / "keys";
  // ensure_keys reports true when it made the keys and false when they were already there.
  EXPECT_TRUE(release::ensure_keys(dir).value());
  EXPECT_FALSE(release::ensure_keys(dir).value());
  const auto keys = release::load_keys(dir);
  ASSERT_TRUE(keys);
  // Of all permission bits, only owner read and owner write may be set on the content secret.
  EXPECT_EQ(fs::status(dir / "content.secret").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const auto settings = nlohmann::json::parse(release::read_file(dir / "public.json").value());
  // public.json holds both public settings in the forms the host imports, and the content one is
  // the base64 of the loaded public key.
  EXPECT_TRUE(import_trusted_keys({settings["contentTrustedKey"].get<std::string>()}));
  EXPECT_TRUE(decode_minisign_key(settings["updatePublicKey"].get<std::string>()));
  EXPECT_EQ(settings["contentTrustedKey"], base64_encode(keys.value().content.public_key));
}

}  // namespace
}  // namespace qm
