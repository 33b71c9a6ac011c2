// libFuzzer harness of every delivery parser. The first byte picks the parser, the rest is its input.
// Nothing may crash, and what a parser accepts must still obey its rules.
#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/manifest.h"
#include "lib/crypto.h"
#include "updates/archive.h"
#include "updates/minisign.h"
#include "updates/release.h"

namespace {

using namespace qm;

// Uses abort rather than assert, so a broken rule stops the run even in builds that define NDEBUG,
// and libFuzzer records the input as a crash.
#define REQUIRE(condition) \
  do {                     \
    if (!(condition)) std::abort(); \
  } while (0)

// One keypair serves as both the trusted content key and the update key. No input can carry a
// valid signature for it, so verification paths run but cannot succeed.
struct Fixture {
  ContentConfig config;
  MinisignKey update_key;

  Fixture() {
    REQUIRE(crypto_ready());
    unsigned char public_key[crypto_sign_PUBLICKEYBYTES];
    unsigned char secret_key[crypto_sign_SECRETKEYBYTES];
    // The fixed seed gives the same keypair on every run, which keeps crash inputs reproducible.
    const unsigned char seed[crypto_sign_SEEDBYTES] = {7};
    crypto_sign_seed_keypair(public_key, secret_key, seed);
    const std::string raw(reinterpret_cast<const char*>(public_key), sizeof public_key);
    config.origin = "http://127.0.0.1:54321";
    config.client_version = "1.0.9";
    config.trusted_keys = {TrustedKey{content_key_id(raw), raw}};
    update_key.public_key = raw;
  }
};

// Built once on first use, which includes one crypto_ready check, and then shared by every input.
const Fixture& fixture() {
  static const Fixture instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no selector byte, so it is skipped before data[0] is read.
  if (size == 0) return 0;
  const Fixture& f = fixture();
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  // The modulo 7 maps the selector onto cases 0 to 5 plus the default, so the archive reader gets
  // values 6, 13, 20, and so on.
  switch (data[0] % 7) {
    case 0:
      if (const auto manifest = check_manifest(input, f.config)) {
        for (const auto& file : manifest.value().files) {
          REQUIRE(is_safe_asset_path(file.path));
          REQUIRE(file.size <= kMaxObjectBytes);
        }
      }
      break;
    case 1:
      if (const auto latest = parse_latest(input, f.config)) {
        // Any latest.json that is accepted must name its manifest exactly after its content
        // version.
        REQUIRE(latest.value().manifest == latest.value().content_version + ".json");
      }
      break;
    case 2:
      (void)verify_manifest_signature(input, "manifest bytes", f.config.trusted_keys);
      break;
    case 3:
      // The feed URL and current version are fixed. The policy and archive checks run only for a
      // release reported as newer, and its download URL must stay on the same local origin.
      if (const auto check = read_release(input, "http://127.0.0.1:54321/desktop/windows/stable/latest.json", "1.0.9");
          check && check.value().newer) {
        REQUIRE(check.value().release.url.starts_with("http://127.0.0.1:54321/"));
        (void)verify_policy(check.value().release, f.update_key, "stable");
        (void)verify_release_archive(check.value().release, f.update_key, "archive", "1.0.9");
      }
      break;
    case 4:
      if (const auto signature = parse_minisign_signature(input)) {
        (void)verify_minisign(f.update_key, signature.value(), "archive");
      }
      break;
    case 5:
      (void)parse_minisign_key(input);
      break;
    default:
      // Every entry of an accepted archive must have a path the archive checker itself calls safe.
      if (const auto entries = read_release_archive(input)) {
        for (const auto& entry : entries.value()) REQUIRE(is_safe_archive_path(entry.path));
      }
      break;
  }
  return 0;
}
