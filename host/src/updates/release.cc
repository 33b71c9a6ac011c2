/*
 * Turns the update endpoint's JSON description into a Release and checks what the channel signs.
 * read_release validates the description and picks this platform's entry, and verify_policy checks
 * the minimum-version statement against update_policy_text. verify_release_archive checks a
 * downloaded archive's size, its minisign signatures and, through signed_version, the version
 * named in the trusted comment. Errors carry a kind before ": " so the caller can split them.
 */
#include "updates/release.h"

#include <nlohmann/json.hpp>

#include "lib/crypto.h"
#include "lib/versions.h"
#include "policy/url.h"

namespace qm {
namespace {

using Json = nlohmann::json;

Error fail(std::string_view kind, std::string message) {
  return Error{std::string(kind) + ": " + std::move(message)};
}

// A missing key and a non-string value both give nullopt, so callers treat a wrongly typed field
// as absent.
std::optional<std::string> text_at(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) {
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace

Result<ReleaseCheck> read_release(std::string_view bytes, std::string_view endpoint,
                                  std::string_view current,
                                  const std::vector<std::string>& targets) {
  // Parsing without exceptions yields a discarded value on bad JSON, and an oversized body becomes
  // null, so both end in the same refusal below.
  Json json = bytes.size() <= kMaxReleaseDescriptionBytes ? Json::parse(bytes, nullptr, false)
                                                          : Json(nullptr);
  if (json.is_discarded() || !json.is_object()) {
    return fail("manifest", "the release description is not a JSON object");
  }
  const auto version_text = text_at(json, "version");
  const auto version = version_text ? ClientVersion::parse(*version_text) : std::nullopt;
  if (!version) {
    return fail("manifest", "the release version is not a version");
  }
  const auto running = ClientVersion::parse(current);
  if (!running) {
    return fail("manifest", "the running version is not a version");
  }
  ReleaseCheck check;
  Release& release = check.release;
  release.version = *version_text;
  release.notes = text_at(json, "notes");
  release.date = text_at(json, "pub_date");
  release.min_client_version = text_at(json, "minClientVersion");
  release.min_client_version_signature = text_at(json, "minClientVersionSignature");
  // When the announced version is not newer the answer returns here, so an up-to-date description
  // needs no platforms or archive entry.
  check.newer = compare(*version, *running) > 0;
  if (!check.newer) {
    return check;
  }

  const auto platforms = json.find("platforms");
  if (platforms == json.end() || !platforms->is_object()) {
    return fail("manifest", "the release description has no platforms");
  }
  const Json* entry = nullptr;
  // The targets are tried in order: with the defaults, a "linux-x86_64" entry is taken over
  // "linux" even when both exist.
  for (const auto& target : targets) {
    if (const auto it = platforms->find(target); it != platforms->end()) {
      entry = &*it;
      break;
    }
  }
  if (entry == nullptr) {
    return fail("unsupported-platform", "the release has no entry for this platform");
  }
  // A non-object entry gives no URL and is refused below, so the later lookups on *entry only ever
  // run on an object.
  const auto url_text = entry->is_object() ? text_at(*entry, "url") : std::nullopt;
  const auto url = url_text ? parse_url(*url_text) : std::nullopt;
  const auto origin = parse_url(endpoint);
  // The archive URL must be on the same origin as the endpoint and carry no user info.
  if (!url || !origin || !url->has_authority || url->has_userinfo ||
      url->origin() != origin->origin()) {
    return fail("manifest", "the release archive is not on the update server");
  }
  release.url = url->serialize();
  const auto signature_text = text_at(*entry, "signature");
  // A missing signature field is reported the same way as one that is not Base64.
  const auto signature = signature_text ? base64_decode(*signature_text) : std::nullopt;
  if (!signature) {
    return fail("signature", "the release signature is not base64");
  }
  release.signature = *signature;
  if (const auto size = entry->find("size"); size != entry->end()) {
    // The size is optional, but when present it must be a non-negative integer no larger than the
    // archive cap; negative or fractional sizes are refused.
    if (!size->is_number_unsigned() || size->get<std::uint64_t>() > kMaxReleaseArchiveBytes) {
      return fail("manifest", "the release archive size is not valid");
    }
    release.size = size->get<std::uint64_t>();
  }
  return check;
}

std::string update_policy_text(std::string_view channel, std::string_view version,
                               std::string_view min_client_version) {
  // The signed text binds channel, release version and minimum version, so a statement signed for
  // another channel or release does not verify here.
  return "quillowmeade-update-policy/1\nchannel:" + std::string(channel) + "\nversion:" +
         std::string(version) + "\nminClientVersion:" + std::string(min_client_version) + "\n";
}

Policy verify_policy(const Release& release, const MinisignKey& key, std::string_view channel) {
  // No minimum version gives kNone. A minimum version whose signature is missing, undecodable or
  // not verifying gives kInvalid, and its value is dropped.
  if (!release.min_client_version) {
    return Policy{PolicyState::kNone, std::nullopt};
  }
  const Policy invalid{PolicyState::kInvalid, std::nullopt};
  if (!release.min_client_version_signature) {
    return invalid;
  }
  const auto text = base64_decode(*release.min_client_version_signature);
  const auto signature = text ? parse_minisign_signature(*text) : Error{""};
  if (!signature) {
    return invalid;
  }
  const auto message = update_policy_text(channel, release.version, *release.min_client_version);
  if (!verify_minisign(key, signature.value(), message)) {
    return invalid;
  }
  return Policy{PolicyState::kVerified, release.min_client_version};
}

std::string_view policy_name(PolicyState state) {
  switch (state) {
    case PolicyState::kVerified:
      return "verified";
    case PolicyState::kInvalid:
      return "invalid";
    case PolicyState::kNone:
      break;
  }
  return "none";
}

Status verify_release_archive(const Release& release, const MinisignKey& key,
                              std::string_view archive, std::string_view current) {
  const auto announced = ClientVersion::parse(release.version);
  const auto running = ClientVersion::parse(current);
  // An archive is only accepted for a version above the running one, and an unparsable version on
  // either side is refused too.
  if (!announced || !running || compare(*announced, *running) <= 0) {
    return fail("manifest", "release " + release.version.substr(0, 64) +
                                " is not newer than the installed " + std::string(current));
  }
  // Without an announced size, only the cap applies.
  if (archive.size() > kMaxReleaseArchiveBytes ||
      (release.size && archive.size() != *release.size)) {
    return fail("download", "the release archive has " + std::to_string(archive.size()) +
                                " bytes, not the announced size");
  }
  const auto signature = parse_minisign_signature(release.signature);
  if (!signature) {
    return fail("signature", signature.error());
  }
  if (auto verified = verify_minisign(key, signature.value(), archive); !verified) {
    return fail("signature", verified.error());
  }
  const auto version = signed_version(signature.value().trusted_comment);
  if (!version) {
    return fail("signature", "the signature names no version");
  }
  // The version in the signed comment must equal the announced one, so an archive signed for
  // another release cannot be offered under this version.
  if (*version != release.version) {
    return fail("signature", "the archive was signed for version " + version->substr(0, 64) +
                                 ", not " + release.version);
  }
  return ok_status();
}

std::optional<std::string> signed_version(std::string_view trusted_comment) {
  constexpr std::string_view kField = "version:";
  // Fields are tab-separated and the first "version:" field wins, so "file:a\tversion:2.1" gives
  // "2.1"; a comment without one gives nullopt.
  while (!trusted_comment.empty()) {
    const auto end = trusted_comment.find('\t');
    const auto field = trusted_comment.substr(0, end);
    if (field.starts_with(kField)) {
      return std::string(field.substr(kField.size()));
    }
    if (end == std::string_view::npos) {
      break;
    }
    trusted_comment.remove_prefix(end + 1);
  }
  return std::nullopt;
}

bool is_safe_archive_path(std::string_view path) {
  if (path.empty() || path.size() > 512 || path.front() == '/') {
    return false;
  }
  for (const char c : path) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '/' ||
                         c == '+';
    if (!allowed) {
      return false;
    }
  }
  std::size_t start = 0;
  // Checks each slash-separated segment, with the <= letting the last one run. "a/b" passes, while
  // "a//b", "a/", "./a" and "a/../b" each hold an empty, "." or ".." segment and fail.
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") {
      return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace qm
