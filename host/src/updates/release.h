// The release channel's description ("latest.json" at the update endpoint), the signed
// minimum-version statement, and the check of a downloaded release archive. Pure: bytes in, a
// record or an error text "<kind>: <message>" out, with the update failure kinds (manifest,
// unsupported-platform, signature).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.h"
#include "updates/minisign.h"

namespace qm {

inline constexpr std::size_t kMaxReleaseDescriptionBytes = 1U << 20U;
inline constexpr std::uint64_t kMaxReleaseArchiveBytes = 512ULL << 20U;

// The entries this platform reads, the first one present wins.
inline const std::vector<std::string> kReleaseTargets{"linux-x86_64", "linux"};

struct Release {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> date;
  std::string url;        // the release archive, on the endpoint's origin
  std::string signature;  // the minisign signature text (decoded from Base64)
  std::optional<std::uint64_t> size;
  // As found, unverified: see verify_policy.
  std::optional<std::string> min_client_version;
  std::optional<std::string> min_client_version_signature;
};

struct ReleaseCheck {
  bool newer = false;  // false: the running version is the announced one or newer
  Release release;
};

// Reads the description fetched from `endpoint` for a program running `current`.
Result<ReleaseCheck> read_release(std::string_view bytes, std::string_view endpoint,
                                  std::string_view current,
                                  const std::vector<std::string>& targets = kReleaseTargets);

// The four-line text the minimum-version signature covers.
std::string update_policy_text(std::string_view channel, std::string_view version,
                               std::string_view min_client_version);

enum class PolicyState { kNone, kVerified, kInvalid };

struct Policy {
  PolicyState state = PolicyState::kNone;
  std::optional<std::string> min_client_version;  // only when verified
};

Policy verify_policy(const Release& release, const MinisignKey& key, std::string_view channel);
std::string_view policy_name(PolicyState state);

// A downloaded archive: signed by the channel's key, for the announced version (named in the
// trusted comment as "version:<v>"), newer than the running program, and of the announced size.
Status verify_release_archive(const Release& release, const MinisignKey& key,
                              std::string_view archive, std::string_view current);

// The version a trusted comment names ("timestamp:<t>\tfile:<name>\tversion:<v>"), if any.
std::optional<std::string> signed_version(std::string_view trusted_comment);

// A path inside a release archive: relative, and it never leaves the folder it is unpacked in.
bool is_safe_archive_path(std::string_view path);

}  // namespace qm
