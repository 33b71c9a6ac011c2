/*
 * Tests how the client reads a release description, verifies a downloaded archive against its
 * minisign signature and verifies the signed minimum client version, along with minisign key
 * parsing and the path check for archive entries. The fixture signs genuine material with a
 * channel key and keeps an unrelated key for forgeries. Each test builds a valid description,
 * changes one part and checks the exact error text, whose prefix names the kind of failure. The
 * installed version passed is 1.0.9 in every call.
 */
#include "updates/release.h"

#include <gtest/gtest.h>

#include <functional>

#include "delivery_fixture.h"

namespace qm {
namespace {

constexpr std::string_view kEndpoint = "http://127.0.0.1:54321/desktop/windows/stable/latest.json";
const std::string kArchive = "release archive bytes of 1.1.0";

class ReleaseTest : public ::testing::Test {
 protected:
  // Signs every genuine description, archive and policy.
  release::KeyPair channel_ = fixture::key('c');
  // Signs forgeries that a client holding only the channel key must refuse.
  release::KeyPair stranger_ = fixture::key('x');
  MinisignKey key_ = decode_minisign_key(release::minisign_public_key_setting(channel_)).value();

  // Trusted comment for an archive signature; its version field is what archive verification
  // compares with the announced version.
  static std::string comment(const std::string& version) {
    return "timestamp:1797000000\tfile:quillowmeade-" + version + ".tar\tversion:" + version;
  }

  // Builds a description whose archive and policy signatures are both valid for the given version
  // and minimum client version, with the channel in the signed policy text fixed to stable.
  nlohmann::json description(const std::string& version = "1.1.0",
                             const std::string& min_client = "1.1.0") {
    return {{"version", version},
            {"notes", "Autumn crops"},
            {"pub_date", "2026-12-16T12:00:00Z"},
            {"platforms",
             {{"linux-x86_64",
               {{"url", "http://127.0.0.1:54321/updates/quillowmeade-" + version + ".tar"},
                {"signature", base64_encode(release::minisign_sign(channel_, kArchive, comment(version)))},
                {"size", kArchive.size()}}}}},
            {"minClientVersion", min_client},
            {"minClientVersionSignature",
             base64_encode(release::minisign_sign(
                 channel_, update_policy_text("stable", version, min_client), "policy"))}};
  }

  // Reads json as an installed 1.0.9 client and records a test failure if reading fails.
  Release read(const nlohmann::json& json) {
    auto check = read_release(json.dump(), kEndpoint, "1.0.9");
    EXPECT_TRUE(check) << check.error();
    return check.value().release;
  }
};

TEST_F(ReleaseTest, ReadsANewerReleaseAndVerifiesItsArchiveAndPolicy) {
  const auto check = read_release(description().dump(), kEndpoint, "1.0.9");
  ASSERT_TRUE(check) << check.error();
  EXPECT_TRUE(check.value().newer);
  const auto& release = check.value().release;
  EXPECT_EQ(release.url, "http://127.0.0.1:54321/updates/quillowmeade-1.1.0.tar");
  EXPECT_EQ(release.notes, "Autumn crops");
  EXPECT_TRUE(verify_release_archive(release, key_, kArchive, "1.0.9"));
  const auto policy = verify_policy(release, key_, "stable");
  EXPECT_EQ(policy.state, PolicyState::kVerified);
  EXPECT_EQ(policy.min_client_version, "1.1.0");
}

TEST_F(ReleaseTest, TheSameOrAnOlderVersionIsNotAnUpdate) {
  // A prerelease of the installed version ranks below it, so 1.0.9-rc.1 is read without error but
  // is not offered.
  for (const char* version : {"1.0.9", "1.0.8", "1.0.9-rc.1"}) {
    const auto check = read_release(description(version).dump(), kEndpoint, "1.0.9");
    ASSERT_TRUE(check) << version;
    EXPECT_FALSE(check.value().newer) << version;
  }
}

TEST_F(ReleaseTest, RefusesBrokenDescriptionsWithTheirKind) {
  const std::vector<std::pair<std::function<void(nlohmann::json&)>, std::string>> cases = {
      {[](auto& d) { d["version"] = "1.1"; }, "manifest: the release version is not a version"},
      {[](auto& d) { d.erase("platforms"); }, "manifest: the release description has no platforms"},
      {[](auto& d) { d["platforms"] = {{"windows-x86_64", d["platforms"]["linux-x86_64"]}}; },
       "unsupported-platform: the release has no entry for this platform"},
      {[](auto& d) { d["platforms"]["linux-x86_64"]["url"] = "http://elsewhere.example/a.tar"; },
       "manifest: the release archive is not on the update server"},
      {[](auto& d) { d["platforms"]["linux-x86_64"]["url"] = "/updates/a.tar"; },
       "manifest: the release archive is not on the update server"},
      {[](auto& d) { d["platforms"]["linux-x86_64"]["signature"] = "%%%"; },
       "signature: the release signature is not base64"},
      {[](auto& d) { d["platforms"]["linux-x86_64"]["size"] = -4; },
       "manifest: the release archive size is not valid"},
  };
  // Each case starts from a fresh description, so no change carries over into the next case.
  for (const auto& [change, error] : cases) {
    auto d = description();
    change(d);
    const auto check = read_release(d.dump(), kEndpoint, "1.0.9");
    ASSERT_FALSE(check) << error;
    EXPECT_EQ(check.error(), error);
  }
  // Input that is not JSON at all also fails with the manifest kind.
  EXPECT_EQ(read_release("not json", kEndpoint, "1.0.9").error(),
            "manifest: the release description is not a JSON object");
}

TEST_F(ReleaseTest, RefusesTamperedArchives) {
  // Re-signs the archive with any key, bytes and trusted comment, then reads the description, so
  // the fault only appears at archive verification.
  const auto signed_as = [&](const release::KeyPair& key, std::string_view bytes,
                             const std::string& trusted_comment) {
    auto d = description();
    d["platforms"]["linux-x86_64"]["signature"] =
        base64_encode(release::minisign_sign(key, bytes, trusted_comment));
    return read(d);
  };
  const std::string stranger_id =
      minisign_key_id_text(release::minisign_key_id(stranger_));
  const std::string channel_id = minisign_key_id_text(key_.key_id);
  struct Case {
    const char* name;
    Release release;
    std::string archive;
    std::string error;
  };
  auto legacy = read(description());
  {
    // The same signature relabelled as the legacy (unhashed) algorithm.
    auto text = legacy.signature;
    // The signature file's second line is the base64 signature; it is decoded, its second byte
    // (part of the algorithm tag) set to 'd', and re-encoded in place, leaving the signature bytes
    // themselves unchanged.
    const auto start = text.find('\n') + 1;
    auto raw = base64_decode(text.substr(start, text.find('\n', start) - start)).value();
    raw[1] = 'd';
    text.replace(start, text.find('\n', start) - start, base64_encode(raw));
    legacy.signature = text;
  }
  auto unsized = read(description());
  // With no announced size, the same wrong bytes get past the size check and fail at the signature
  // instead.
  unsized.size.reset();
  auto comment_changed = read(description());
  // version:1.1.0 is 13 characters, so the trusted comment line of the signature file now names
  // 1.1.1 without being signed again.
  comment_changed.signature.replace(comment_changed.signature.find("version:1.1.0"), 13,
                                    "version:1.1.1");
  // The size check runs before the signature check: kArchive is 30 bytes, so the extra "!" gives
  // the 31 in the error text.
  const std::vector<Case> cases = {
      {"unknown key", signed_as(stranger_, kArchive, comment("1.1.0")), kArchive,
       "signature: signed by key " + stranger_id + ", not the key " + channel_id + " of this channel"},
      {"bad signature", read(description()), std::string(kArchive).replace(0, 1, "R"),
       "signature: the signature does not match"},
      {"wrong size", read(description()), kArchive + "!",
       "download: the release archive has 31 bytes, not the announced size"},
      {"wrong bytes of no announced size", unsized, kArchive + "!",
       "signature: the signature does not match"},
      {"signed for another version", signed_as(channel_, kArchive, comment("1.0.5")), kArchive,
       "signature: the archive was signed for version 1.0.5, not 1.1.0"},
      {"no version named", signed_as(channel_, kArchive, "timestamp:1"), kArchive,
       "signature: the signature names no version"},
      {"trusted comment edited", comment_changed, kArchive,
       "signature: the trusted comment is not signed"},
      {"legacy algorithm", legacy, kArchive, "signature: the signature uses the legacy algorithm"},
  };
  for (const auto& c : cases) {
    const auto verified = verify_release_archive(c.release, key_, c.archive, "1.0.9");
    ASSERT_FALSE(verified) << c.name;
    EXPECT_EQ(verified.error(), c.error) << c.name;
  }
  // An old release replayed under its own, older version is refused before anything else.
  auto old = read(description());
  old.version = "1.0.8";
  EXPECT_EQ(verify_release_archive(old, key_, kArchive, "1.0.9").error(),
            "manifest: release 1.0.8 is not newer than the installed 1.0.9");
}

TEST_F(ReleaseTest, AMinimumVersionCountsOnlyWhenSignedForThisRelease) {
  EXPECT_EQ(verify_policy(read(description()), key_, "stable").state, PolicyState::kVerified);
  auto none = description();
  none.erase("minClientVersion");
  // With no minClientVersion there is nothing to verify, which gives kNone rather than an error.
  EXPECT_EQ(verify_policy(read(none), key_, "stable").state, PolicyState::kNone);

  // Signed over the text of another version than the one announced.
  auto replayed = description();
  // This signature covers policy text naming 1.0.10, which does not match the 1.1.0 announced.
  replayed["minClientVersionSignature"] = description("1.0.10")["minClientVersionSignature"];
  auto unsigned_policy = description();
  unsigned_policy.erase("minClientVersionSignature");
  auto raised = description();
  // Changing only the value makes the policy text differ from the text that was signed.
  raised["minClientVersion"] = "1.1.0-rc.1";
  auto by_stranger = description();
  by_stranger["minClientVersionSignature"] = base64_encode(release::minisign_sign(
      stranger_, update_policy_text("stable", "1.1.0", "1.1.0"), "policy"));
  // Every kind of bad policy gives kInvalid and no minimum version, so nothing unverified can
  // raise the requirement.
  for (const auto& d : {replayed, unsigned_policy, raised, by_stranger}) {
    const auto policy = verify_policy(read(d), key_, "stable");
    EXPECT_EQ(policy.state, PolicyState::kInvalid) << d.dump();
    EXPECT_EQ(policy.min_client_version, std::nullopt);
  }
  // The signed text names the stable channel, so verifying it for beta fails.
  EXPECT_EQ(verify_policy(read(description()), key_, "beta").state, PolicyState::kInvalid);
  // The exact text is pinned because policy signatures cover these bytes; any change to the format
  // breaks every published policy.
  EXPECT_EQ(update_policy_text("stable", "1.1.0", "1.0.9"),
            "quillowmeade-update-policy/1\nchannel:stable\nversion:1.1.0\nminClientVersion:1.0.9\n");
}

TEST_F(ReleaseTest, KeySettingsDecodeToTheKeyFileFormat) {
  const auto setting = release::minisign_public_key_setting(channel_);
  EXPECT_EQ(setting.size(), 152U);
  // The setting is the base64 of a whole key file: a comment line and a key line.
  const auto file = base64_decode(setting).value();
  EXPECT_EQ(file.find('\n'), 56U);
  EXPECT_EQ(file.size(), 114U);
  EXPECT_FALSE(decode_minisign_key("!!"));
  // The key line's payload must have the exact length, so one extra byte is refused.
  EXPECT_FALSE(parse_minisign_key("untrusted comment: x\n" + base64_encode("Ed" + std::string(41, 'k')) + "\n"));
  // The first line must start with the untrusted comment prefix.
  EXPECT_FALSE(parse_minisign_key("comment: x\n" + base64_encode("Ed" + std::string(40, 'k')) + "\n"));
  EXPECT_TRUE(parse_minisign_key("untrusted comment: x\n" + base64_encode("Ed" + std::string(40, 'k')) + "\n"));
}

TEST(ArchivePaths, StayInsideTheFolderTheyAreUnpackedIn) {
  // Accepted paths are relative, and names may contain dots and plus signs.
  for (const char* ok : {"quillowmeade", "lib/libx.so.1", "share/icons/a+b.png"}) {
    EXPECT_TRUE(is_safe_archive_path(ok)) << ok;
  }
  // Refused: empty, absolute, parent or current-folder segments, empty segments including a
  // trailing slash, backslashes, spaces and a leading tilde.
  for (const char* bad : {"", "/usr/bin/x", "../x", "a/../../x", "a/./b", "a//b", "a/", "a\\b",
                          "a b", "~/x"}) {
    EXPECT_FALSE(is_safe_archive_path(bad)) << bad;
  }
}

}  // namespace
}  // namespace qm
