/*
 * Tests the content delivery checks: parsing latest.json, verifying the detached manifest
 * signature, checking the manifest itself, and checking each downloaded object against it. The
 * fixture supplies a trusted and an untrusted key pair, and a ContentConfig that trusts only the
 * first. The fixture manifest and its latest.json pointer are valid, so each tamper case changes
 * one field of a fresh copy and expects one exact message. Free functions for asset paths, content
 * types and the two version formats are tested on their own.
 */
#include "content/manifest.h"

#include <gtest/gtest.h>

#include <functional>

#include "delivery_fixture.h"

namespace qm {
namespace {

using OJson = nlohmann::ordered_json;

class ManifestTest : public ::testing::Test {
 protected:
  // Two distinct fixture key pairs. Only trusted_ goes into config_, so anything signed by
  // stranger_ must be refused.
  release::KeyPair trusted_ = fixture::key('t');
  release::KeyPair stranger_ = fixture::key('s');
  ContentConfig config_ = fixture::content_config(trusted_);
};

TEST_F(ManifestTest, AcceptsASignedManifestAndKeepsItsOrder) {
  const auto bytes = fixture::manifest().dump();
  const auto latest = parse_latest(fixture::latest_for(bytes).dump(), config_);
  ASSERT_TRUE(latest) << latest.error();
  ASSERT_TRUE(verify_manifest_signature(release::manifest_signature_file(trusted_, bytes), bytes,
                                        config_.trusted_keys));
  // Passing the parsed latest pointer also ties the manifest to what latest.json announced. The
  // tamper test calls check_manifest without it.
  const auto manifest = check_manifest(bytes, config_, &latest.value());
  ASSERT_TRUE(manifest) << manifest.error();
  const auto& m = manifest.value();
  EXPECT_EQ(m.content_version, "2026.12.16-2");
  // ordered_json keeps the files in manifest order, and the result keeps that order too.
  ASSERT_EQ(m.files.size(), 3U);
  EXPECT_EQ(m.files[0].path, "/assets/farm.png");
  EXPECT_EQ(m.files[1].path, "/assets/maps/farm.json");
  // The object key is derived from the hash: objects/sha256/, the first two hex characters, a
  // slash, then the full 64-character hash.
  EXPECT_EQ(m.files[0].object, "objects/sha256/" + m.files[0].sha256.substr(0, 2) + "/" +
                                   m.files[0].sha256);
  EXPECT_TRUE(m.pack("core")->required);
  EXPECT_FALSE(m.pack("music-extra")->required);
  // The core total is the sum of its files' sizes. Nine bytes each give 18, the length of "png
  // bytes" twice.
  EXPECT_EQ(m.pack("core")->size, 9U + 9U);
  EXPECT_TRUE(check_object(m.files[0], "png bytes"));
}

struct Tamper {
  const char* name;
  std::function<void(OJson&)> change;
  std::string error;
};

TEST_F(ManifestTest, RefusesEveryBrokenRuleWithItsKindAndMessage) {
  // set replaces a top-level key, file changes one field of the farm.png entry, and rename moves
  // that entry to a new path.
  const auto set = [](const char* key, OJson value) {
    return [key, value](OJson& m) { m[key] = value; };
  };
  const auto file = [](const char* field, OJson value) {
    return [field, value](OJson& m) { m["files"]["/assets/farm.png"][field] = value; };
  };
  const auto rename = [](std::string to) {
    return [to](OJson& m) {
      // The files object is rebuilt rather than renamed in place, so every other entry keeps its
      // position. fixture::seal_packs is then applied to the result.
      OJson files = OJson::object();
      for (auto& [path, entry] : m["files"].items()) {
        files[path == "/assets/farm.png" ? to : path] = entry;
      }
      m["files"] = files;
      fixture::seal_packs(m);
    };
  };
  const std::vector<Tamper> cases = {
      {"schema", set("schema", 2), "manifest: manifest: unsupported schema"},
      {"channel", set("channel", "beta"),
       "manifest: manifest is for beta/web, expected stable/web"},
      {"version month", set("contentVersion", "2026.13.01-1"), "manifest: manifest: bad contentVersion"},
      {"version serial zero", set("contentVersion", "2026.12.16-0"),
       "manifest: manifest: bad contentVersion"},
      {"min client", set("minClientVersion", "1.0"), "manifest: manifest: bad minClientVersion"},
      {"newer client needed", set("minClientVersion", "1.1.0"),
       "incompatible: this content needs client 1.1.0 or newer (this client is 1.0.9)"},
      {"base url no slash", set("baseUrl", "http://127.0.0.1:54321"), "manifest: manifest: bad baseUrl"},
      {"base url elsewhere", set("baseUrl", "http://cdn.example/"),
       "manifest: manifest: baseUrl http://cdn.example/ is not the configured asset origin"},
      {"base url sub folder", set("baseUrl", "http://127.0.0.1:54321/other/"),
       "manifest: manifest: baseUrl http://127.0.0.1:54321/other/ is not the configured asset origin"},
      {"no packs", [](OJson& m) { m.erase("packs"); }, "manifest: manifest: missing packs or files"},
      {"pack id", [](OJson& m) { m["packs"]["Core"] = m["packs"]["core"]; },
       "manifest: manifest: bad pack id Core"},
      {"pack required", [](OJson& m) { m["packs"]["core"]["required"] = "yes"; },
       "manifest: manifest: bad pack core"},
      {"pack version", [](OJson& m) { m["packs"]["core"]["version"] = 0; },
       "manifest: manifest: bad pack core"},
      {"path escape", rename("/assets/../secret.png"), "manifest: manifest: unsafe asset path"},
      {"relative path", rename("assets/farm.png"), "manifest: manifest: unsafe asset path"},
      {"encoded dot", rename("/assets/%2e%2e/farm.png"), "manifest: manifest: unsafe asset path"},
      {"empty segment", rename("/assets//farm.png"), "manifest: manifest: unsafe asset path"},
      {"upper-case hash", file("sha256", std::string(64, 'A')), "manifest: manifest: bad sha256"},
      {"object elsewhere", file("object", "objects/sha256/00/" + std::string(64, '0')),
       "manifest: manifest: object key does not match its hash"},
      {"oversized", file("size", kMaxObjectBytes + 1), "manifest: manifest: bad size"},
      {"negative size", file("size", -1), "manifest: manifest: bad size"},
      {"type", file("type", "text/html"), "manifest: manifest: type does not match the file extension"},
      {"extension", rename("/assets/farm.exe"),
       "manifest: manifest: type does not match the file extension"},
      {"unknown pack", file("pack", "dlc"), "manifest: manifest: file in an unknown pack"},
      {"wrong size", file("size", 10), "manifest: manifest: pack core totals do not match its files"},
      {"wrong hash", file("sha256", std::string(64, 'a')),
       "manifest: manifest: object key does not match its hash"},
      {"swapped hash", [](OJson& m) {
         // Swapping the two entries keeps each hash consistent with its object key and leaves the
         // pack totals intact. Resetting the types passes the extension check, so only the pack
         // digest check reports the swap.
         auto& files = m["files"];
         std::swap(files["/assets/farm.png"], files["/assets/maps/farm.json"]);
         files["/assets/farm.png"]["type"] = "image/png";
         files["/assets/maps/farm.json"]["type"] = "application/json";
       },
       "manifest: manifest: pack core digest does not match its files"},
  };
  for (const auto& tamper : cases) {
    auto m = fixture::manifest();
    tamper.change(m);
    const auto checked = check_manifest(m.dump(), config_);
    ASSERT_FALSE(checked) << tamper.name;
    EXPECT_EQ(checked.error(), tamper.error) << tamper.name;
  }
  // Truncated JSON and input one byte over kMaxManifestBytes both get the same not-JSON message.
  EXPECT_EQ(check_manifest("{\"schema\":", config_).error(), "manifest: manifest is not JSON");
  EXPECT_EQ(check_manifest(std::string(kMaxManifestBytes + 1, ' '), config_).error(),
            "manifest: manifest is not JSON");
}

TEST_F(ManifestTest, AManifestMustBeTheOneLatestAnnounced) {
  const auto bytes = fixture::manifest("2026.12.16-2").dump();
  // latest.json announces serial 3 while the manifest says serial 2, so the pair is refused even
  // though each is valid alone.
  const auto latest = parse_latest(fixture::latest_for(bytes, "2026.12.16-3").dump(), config_);
  ASSERT_TRUE(latest);
  EXPECT_EQ(check_manifest(bytes, config_, &latest.value()).error(),
            "manifest: manifest does not match latest.json");
}

TEST_F(ManifestTest, RefusesBrokenLatestPointers) {
  const std::string manifest_bytes = fixture::manifest().dump();
  // Schema must be a number, not the string "1". A serial may not have a leading zero, and file
  // names may not point elsewhere.
  const std::vector<std::pair<std::function<void(OJson&)>, std::string>> cases = {
      {[](OJson& l) { l["schema"] = "1"; }, "manifest: latest.json: unsupported schema"},
      {[](OJson& l) { l["platform"] = "windows"; },
       "manifest: latest.json is for stable/windows, expected stable/web"},
      {[](OJson& l) { l["contentVersion"] = "2026.12.16-02"; }, "manifest: latest.json: bad contentVersion"},
      {[](OJson& l) { l["minClientVersion"] = "v1.0.0"; }, "manifest: latest.json: bad minClientVersion"},
      {[](OJson& l) { l["manifest"] = "../2026.12.16-2.json"; },
       "manifest: latest.json: unexpected manifest name"},
      {[](OJson& l) { l["signature"] = "other.sig"; }, "manifest: latest.json: unexpected signature name"},
      {[](OJson& l) { l["sha256"] = "ABC"; }, "manifest: latest.json: bad sha256"},
  };
  for (const auto& [change, error] : cases) {
    auto latest = fixture::latest_for(manifest_bytes);
    change(latest);
    const auto parsed = parse_latest(latest.dump(), config_);
    ASSERT_FALSE(parsed) << error;
    EXPECT_EQ(parsed.error(), error);
  }
  // "[]" is valid JSON but not an object, and it gets the same not-JSON message.
  EXPECT_EQ(parse_latest("[]", config_).error(), "manifest: latest.json is not JSON");
}

TEST_F(ManifestTest, RefusesSignaturesThatDoNotProveTheBytes) {
  const std::string bytes = fixture::manifest().dump();
  const auto good = OJson::parse(release::manifest_signature_file(trusted_, bytes));
  const auto stranger_id = content_key_id(stranger_.public_key);
  const auto with = [&good](const char* key, const std::string& value) {
    auto changed = good;
    changed[key] = value;
    return changed.dump();
  };
  // Each case gives the signature file text and its expected error. They run in order from
  // unparsable text to a well-formed file with a forged signature.
  const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
      {"not JSON", "Ed25519", "signature: the signature file is not JSON"},
      {"algorithm", with("alg", "RSA"),
       "signature: the signature file is not an Ed25519 signature"},
      {"unknown key", release::manifest_signature_file(stranger_, bytes),
       "signature: the manifest is signed by key " + stranger_id + ", which this client does not trust"},
      {"digest of other bytes", release::manifest_signature_file(trusted_, bytes + " "),
       "signature: the manifest bytes do not match the signed digest"},
      {"not base64", with("signature", "not base64!"),
       "signature: the signature is not base64"},
      {"short", with("signature", base64_encode(std::string(63, 'x'))),
       "signature: the signature is not 64 bytes"},
      {"forged under the trusted id",
       with("signature", base64_encode(release::sign_detached(stranger_, bytes))),
       "signature: invalid manifest signature"},
  };
  for (const auto& [name, file, error] : cases) {
    const auto verified = verify_manifest_signature(file, bytes, config_.trusted_keys);
    ASSERT_FALSE(verified) << name;
    EXPECT_EQ(verified.error(), error) << name;
  }
  // One changed byte after signing, with the digest updated to match, still fails.
  auto changed = bytes;
  // Changes the first "core" in the bytes to "Core", and relabels the file with that new digest.
  // The digest check passes, and verification against the trusted key fails.
  changed[changed.find("core")] = 'C';
  auto relabelled = good;
  relabelled["sha256"] = sha256_hex(changed);
  EXPECT_EQ(verify_manifest_signature(relabelled.dump(), changed, config_.trusted_keys).error(),
            "signature: invalid manifest signature");
}

TEST_F(ManifestTest, ImportsOnlyRaw32ByteKeys) {
  // An empty list, text that is not base64, and a 31-byte key are each refused. A key id is the
  // first 16 hex characters of the SHA-256 of the raw key.
  EXPECT_EQ(import_trusted_keys({}).error(), "config: no trusted asset key is configured");
  EXPECT_EQ(import_trusted_keys({"abc"}).error(), "config: a trusted asset key is not base64");
  EXPECT_EQ(import_trusted_keys({base64_encode(std::string(31, 'k'))}).error(),
            "config: a trusted asset key is not a raw 32-byte Ed25519 key");
  const auto keys = import_trusted_keys({base64_encode(trusted_.public_key)});
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys.value().front().id, sha256_hex(trusted_.public_key).substr(0, 16));
}

TEST_F(ManifestTest, ChecksDownloadedObjects) {
  // The fields are path, hash, object key (empty here), size 9, type and pack. check_object
  // compares only size and hash.
  const ManifestFile file{"/assets/farm.png", sha256_hex("png bytes"), "", 9, "image/png", "core"};
  EXPECT_TRUE(check_object(file, "png bytes"));
  // Extra bytes and missing bytes give different messages. A result of the same length but
  // different content fails only the hash.
  EXPECT_EQ(check_object(file, "png bytes!").error(),
            "integrity: /assets/farm.png is larger than the manifest says");
  EXPECT_EQ(check_object(file, "png").error(),
            "integrity: /assets/farm.png: 3 bytes, the manifest says 9");
  EXPECT_EQ(check_object(file, "PNG bytes").error(),
            "integrity: /assets/farm.png: SHA-256 does not match the manifest");
}

TEST_F(ManifestTest, JudgesWhatLatestOffers) {
  const auto offer = [&](const char* offered, std::optional<std::string> active,
                         bool allow_downgrade = false) {
    // Only the content version and minimum client version are filled. The other three fields do
    // not take part in judging the offer.
    LatestPointer latest{offered, "1.0.0", "", "", ""};
    auto config = config_;
    config.allow_downgrade = allow_downgrade;
    return judge_offer(latest, config, active);
  };
  EXPECT_EQ(offer("2026.12.16-2", std::nullopt).value(), Offer::kFetch);
  EXPECT_EQ(offer("2026.12.16-2", "2026.12.16-2").value(), Offer::kUseActive);
  // Serials compare as numbers, so -10 is newer than -9.
  EXPECT_EQ(offer("2026.12.16-10", "2026.12.16-9").value(), Offer::kFetch);
  EXPECT_EQ(offer("2026.12.16-9", "2026.12.16-10").error(),
            "downgrade: latest.json offers 2026.12.16-9, older than the active 2026.12.16-10");
  EXPECT_EQ(offer("2026.11.30-5", "2026.12.01-1").error(),
            "downgrade: latest.json offers 2026.11.30-5, older than the active 2026.12.01-1");
  // allow_downgrade accepts an older offer as kFetch instead of refusing it.
  EXPECT_EQ(offer("2026.11.30-5", "2026.12.01-1", true).value(), Offer::kFetch);
  LatestPointer too_new{"2026.12.16-2", "2.0.0", "", "", ""};
  EXPECT_EQ(judge_offer(too_new, config_, std::nullopt).error(),
            "incompatible: this content needs client 2.0.0 or newer (this client is 1.0.9)");
}

// A safe path starts with "/", has no empty, "." or ".." segments, and avoids spaces, "%", "\" and
// "?". A name of 255 characters after the slash passes, and 256 fails.
TEST(AssetPaths, KeepEveryPathInsideItsFolder) {
  for (const char* ok : {"/a", "/assets/farm.png", "/assets/maps/v1.2/farm-day_1.json"}) {
    EXPECT_TRUE(is_safe_asset_path(ok)) << ok;
  }
  for (const char* bad : {"", "/", "a/b", "/a/", "//a", "/a/./b", "/a/../b", "/..", "/a b",
                          "/a%2fb", "/a\\b", "/a?b"}) {
    EXPECT_FALSE(is_safe_asset_path(bad)) << bad;
  }
  EXPECT_TRUE(is_safe_asset_path("/" + std::string(255, 'a')));
  EXPECT_FALSE(is_safe_asset_path("/" + std::string(256, 'a')));
  // The extension match ignores case. html has no type, and a dot in a folder name does not count
  // as an extension.
  EXPECT_EQ(manifest_type_for("/x/Font.WOFF2"), "font/woff2");
  EXPECT_EQ(manifest_type_for("/x/notes.txt"), "text/plain; charset=utf-8");
  EXPECT_EQ(manifest_type_for("/x/page.html"), std::nullopt);
  EXPECT_EQ(manifest_type_for("/x.d/readme"), std::nullopt);
}

TEST(Versions, CompareAsPlayersExpect) {
  const auto client = [](const char* text) { return ClientVersion::parse(text).value(); };
  // Parts compare as numbers. A prerelease sorts below its release, and prerelease labels compare
  // with each other.
  EXPECT_LT(compare(client("1.0.9"), client("1.0.10")), 0);
  EXPECT_LT(compare(client("1.1.0-beta.2"), client("1.1.0")), 0);
  EXPECT_LT(compare(client("1.1.0-alpha"), client("1.1.0-beta")), 0);
  EXPECT_EQ(compare(client("2.0.0"), client("2.0.0")), 0);
  EXPECT_GT(compare(client("2.0.0"), client("1.99.99")), 0);
  // Exactly three numeric parts are required. There is no "v" prefix, no empty prerelease and no
  // build suffix, and a part too large for its number is refused.
  for (const char* bad : {"", "1", "1.0", "1.0.0.0", "v1.0.0", "1.0.0-", "1.0.0-b+1", "1.x.0",
                          "1.0.0 ", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(ClientVersion::parse(bad)) << bad;
  }
  const auto content = [](const char* text) { return ContentVersion::parse(text).value(); };
  // Content versions order by date first, then by serial as a number.
  EXPECT_LT(compare(content("2026.12.16-9"), content("2026.12.16-10")), 0);
  EXPECT_LT(compare(content("2026.12.16-99"), content("2026.12.17-1")), 0);
  for (const char* bad : {"2026.12.16", "2026.12.16-0", "2026.12.16-01", "2026.00.16-1",
                          "2026.12.32-1", "26.12.16-1", "2026-12-16-1", "2026.12.16-1x"}) {
    EXPECT_FALSE(ContentVersion::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace qm
