// A bounded, deterministic fuzz run of the delivery parsers: seeded mutations of valid signed inputs.
// Nothing may throw or crash, and whatever is accepted must still obey the rules.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "content/manifest.h"
#include "delivery_fixture.h"
#include "updates/minisign.h"
#include "updates/release.h"

namespace qm {
namespace {

// Each fuzz call below runs this many rounds, so every run is bounded and, with a fixed seed, the
// same each time.
constexpr int kRoundsPerInput = 4000;

// Fragments that mutate splices in whole: path traversal and percent escapes, JSON punctuation and
// literals, numbers, comment slashes, line endings, minisign comment prefixes and algorithm tags,
// and raw bytes.
const std::vector<std::string> kTokens = {
    "..",   "/../", "%2e",  "%2F", "\"",   "\\u0000", "{",     "}",    "[",     "]",  ",",   ":",
    "-1",   "0",    "1e999", "67108865", "null", "true", "\"\"", "//",  "\n",    "\r\n", "=",
    "ED",   "Ed",   "untrusted comment: ", "trusted comment: ", "version:", "\t", "\xff", "\xc3\x28"};

// Applies one to four random edits to its own copy of input, drawing every choice from the
// caller's generator, so a seed fixes the whole sequence; on empty input the position is 0 and the
// bit flip is skipped.
std::string mutate(std::string input, std::mt19937& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < steps; ++i) {
    const std::size_t at = input.empty() ? 0 : random() % input.size();
    switch (random() % 5) {
      case 0:
        if (!input.empty()) input[at] = static_cast<char>(input[at] ^ (1U << (random() % 8)));
        break;
      case 1:
        input.insert(at, 1, static_cast<char>(random() % 256));
        break;
      case 2:
        // erase clamps the count at the end of the string, so removing up to 16 bytes near the end
        // stays in range.
        input.erase(at, 1 + random() % 16);
        break;
      case 3:
        input.insert(at, kTokens[random() % kTokens.size()]);
        break;
      // Copies up to 32 bytes starting at at (substr stops at the end) to a random position, one
      // past the end allowed; size()+1 keeps the modulus nonzero even on empty input.
      default: {
        const std::size_t length = 1 + random() % 32;
        input.insert(random() % (input.size() + 1), input.substr(at, length));
      }
    }
  }
  return input;
}

// Every round mutates the original seed input, not the previous round's result, so each input
// tried is one to four edits from a valid one; the seed and the round number in the failure
// message reproduce it.
void fuzz(const std::string& seed_input, unsigned seed, const std::function<void(const std::string&)>& parse) {
  std::mt19937 random(seed);
  for (int round = 0; round < kRoundsPerInput; ++round) {
    const auto input = mutate(seed_input, random);
    EXPECT_NO_THROW(parse(input)) << "round " << round;
  }
}

TEST(ParserFuzz, ContentManifestLatestAndSignature) {
  const auto key = fixture::key('t');
  const auto config = fixture::content_config(key);
  // dump(1) gives indented JSON, and the signature below covers exactly these bytes.
  const auto manifest_bytes = fixture::manifest().dump(1);
  const auto latest_bytes = fixture::latest_for(manifest_bytes).dump();
  const auto signature = release::manifest_signature_file(key, manifest_bytes);

  fuzz(manifest_bytes, 1, [&](const std::string& input) {
    const auto manifest = check_manifest(input, config);
    if (!manifest) return;
    // Whatever is accepted must still have safe paths, fit the object size limit and name the
    // object derived from each file's hash.
    for (const auto& file : manifest.value().files) {
      EXPECT_TRUE(is_safe_asset_path(file.path)) << file.path;
      EXPECT_LE(file.size, kMaxObjectBytes);
      EXPECT_EQ(file.object, object_key(file.sha256));
    }
    // Any accepted change of the bytes must break the signature.
    if (input != manifest_bytes) {
      EXPECT_FALSE(verify_manifest_signature(signature, input, config.trusted_keys));
    }
  });
  fuzz(latest_bytes, 2, [&](const std::string& input) {
    if (const auto latest = parse_latest(input, config)) {
      // An accepted latest pointer must name its manifest after its content version, so version v
      // points to v.json.
      EXPECT_EQ(latest.value().manifest, latest.value().content_version + ".json");
    }
  });
  fuzz(signature, 3, [&](const std::string& input) {
    if (verify_manifest_signature(input, manifest_bytes, config.trusted_keys)) {
      // Only changes that leave the signed values as they were may pass (white space, key order).
      const auto json = nlohmann::json::parse(input);
      EXPECT_EQ(json.at("sha256"), sha256_hex(manifest_bytes));
    }
  });
}

TEST(ParserFuzz, ReleaseDescriptionAndMinisign) {
  const auto key_pair = fixture::key('c');
  const auto key = decode_minisign_key(release::minisign_public_key_setting(key_pair)).value();
  const std::string archive = "archive";
  const auto signature =
      release::minisign_sign(key_pair, archive, "timestamp:1\tfile:a.tar\tversion:1.1.0");
  const nlohmann::json description{
      {"version", "1.1.0"},
      {"platforms",
       {{"linux-x86_64",
         {{"url", "http://127.0.0.1:54321/updates/a.tar"}, {"signature", base64_encode(signature)}}}}},
      {"minClientVersion", "1.0.9"},
      {"minClientVersionSignature",
       base64_encode(release::minisign_sign(key_pair, update_policy_text("stable", "1.1.0", "1.0.9"), "p"))}};
  const std::string endpoint = "http://127.0.0.1:54321/desktop/windows/stable/latest.json";

  fuzz(description.dump(), 4, [&](const std::string& input) {
    const auto check = read_release(input, endpoint, "1.0.9");
    // Rejected descriptions, and those not newer than the installed 1.0.9, leave nothing more to
    // check.
    if (!check || !check.value().newer) return;
    const auto& release = check.value().release;
    // No accepted mutation may move the archive URL off the update server's origin.
    EXPECT_TRUE(release.url.starts_with("http://127.0.0.1:54321/")) << release.url;
    (void)verify_policy(release, key, "stable");
    // The archive's trusted comment names 1.1.0, so an archive that still verifies must belong to
    // a release still announced as 1.1.0.
    if (verify_release_archive(release, key, archive, "1.0.9")) {
      EXPECT_EQ(release.version, "1.1.0");
    }
  });
  fuzz(signature, 5, [&](const std::string& input) {
    const auto parsed = parse_minisign_signature(input);
    if (parsed && verify_minisign(key, parsed.value(), archive)) {
      EXPECT_EQ(parsed.value().trusted_comment, "timestamp:1\tfile:a.tar\tversion:1.1.0");
    }
  });
  // The key file is only parsed; not throwing is the one rule checked.
  fuzz(release::minisign_public_key_file(key_pair), 6,
       [&](const std::string& input) { (void)parse_minisign_key(input); });
}

}  // namespace
}  // namespace qm
