/*
 * Validates the content delivery files before anything is fetched or used. parse_latest reads the
 * small latest.json pointer. check_manifest checks a manifest against the configuration and, when
 * one is given, against that pointer; it builds the packs and then the files, and confirms each
 * pack's declared count, size and digest from its files. verify_manifest_signature checks a
 * detached Ed25519 signature file over the manifest bytes. check_object checks one downloaded
 * object against its entry, and judge_offer decides whether to fetch, keep the active content, or
 * refuse a downgrade. Errors read "kind: message", and the kinds include manifest, incompatible,
 * signature, integrity, downgrade and config.
 */
#include "content/manifest.h"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>

#include "lib/content_type.h"
#include "lib/crypto.h"
#include "policy/url.h"

namespace qm {
namespace {

// Manifest order matters (pack digests), so objects keep the order of the file.
using Json = nlohmann::ordered_json;

Error fail(std::string_view kind, std::string message) {
  return Error{std::string(kind) + ": " + std::move(message)};
}

std::optional<Json> parse_object(std::string_view bytes) {
  // With exceptions disabled, malformed JSON comes back as a discarded value instead of throwing.
  // Valid JSON that is not an object is refused too.
  Json value = Json::parse(bytes, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    return std::nullopt;
  }
  return value;
}

// The string at `key`, or nothing when absent or of another type.
std::optional<std::string> text_at(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) {
    return std::nullopt;
  }
  return it->get<std::string>();
}

bool is_schema_one(const Json& object) {
  const auto it = object.find("schema");
  // Only the integer 1 passes. A float such as 1.0 is not an integer in nlohmann, so it fails.
  return it != object.end() && it->is_number_integer() && it->get<std::int64_t>() == 1;
}

bool is_pack_id(std::string_view id) {
  // Accepted ids are lowercase letters and digits joined by single hyphens, with no hyphen at
  // either end. "rice-2" passes; "a--b", "Rice" and "-a" fail.
  if (id.empty() || id.front() == '-' || id.back() == '-') {
    return false;
  }
  char previous = '\0';
  for (const char c : id) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!word && !(c == '-' && previous != '-')) {
      return false;
    }
    previous = c;
  }
  return true;
}

bool is_hex(std::string_view text, std::size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return hex_value(c) >= 0;
         });
}

std::string lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
  // which would be undefined behaviour.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A non-negative integer up to `max` (a JSON number with no fraction).
std::optional<std::uint64_t> count_at(const Json& object, const char* key, std::uint64_t max) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) {
    return std::nullopt;
  }
  // nlohmann keeps non-negative integers as unsigned and negative ones as signed, so both forms
  // are read. A signed value must be at least 0: -1 is refused, and 5 with max 10 gives 5.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    return value <= max ? std::optional(value) : std::nullopt;
  }
  const auto value = it->get<std::int64_t>();
  return value >= 0 && static_cast<std::uint64_t>(value) <= max
             ? std::optional(static_cast<std::uint64_t>(value))
             : std::nullopt;
}

// "<channel>/<platform>" of a file, or an error naming both when it is not the configured one.
std::optional<std::string> wrong_target(const Json& object, const ContentConfig& config,
                                        std::string_view what) {
  const auto channel = text_at(object, "channel");
  const auto platform = text_at(object, "platform");
  // An absent field compares unequal to the configured string, so a file missing channel or
  // platform is refused. The message shows such a field as "?".
  if (channel == config.channel && platform == config.platform) {
    return std::nullopt;
  }
  return std::string(what) + " is for " + channel.value_or("?") + "/" + platform.value_or("?") +
         ", expected " + config.channel + "/" + config.platform;
}

// "dddd.dd.dd-<digits>.json"
bool is_manifest_name(std::string_view name) {
  constexpr std::string_view kSuffix = ".json";
  // Needs at least 12 stem characters: 11 fixed positions plus one or more digits after the
  // hyphen. Positions 4 and 7 must be dots, position 10 a hyphen, and the rest digits.
  // "1234.56.78-9.json" passes; "1234.56.78-.json" is too short.
  if (name.size() < 12 + kSuffix.size() || !name.ends_with(kSuffix)) {
    return false;
  }
  const auto stem = name.substr(0, name.size() - kSuffix.size());
  for (std::size_t i = 0; i < stem.size(); ++i) {
    const char c = stem[i];
    const bool ok = (i == 4 || i == 7) ? c == '.' : i == 10 ? c == '-' : (c >= '0' && c <= '9');
    if (!ok) {
      return false;
    }
  }
  return true;
}

// The base URL resolved against the content origin must be that origin's root.
bool is_origin_root(std::string_view base_url, std::string_view origin) {
  if (base_url == "/") {
    return true;
  }
  std::string absolute(base_url);
  if (base_url.starts_with("//")) {
    absolute = std::string(origin.substr(0, origin.find(':'))) + ":" + absolute;
  }
  const auto url = parse_url(absolute);
  return url && url->has_authority && !url->has_userinfo && url->origin() == origin &&
         url->path == "/" && !url->query && !url->fragment;
}

// Allowed file extensions, compared after lowercasing. A manifest path with any other extension
// has no type and is refused.
constexpr std::array<std::string_view, 16> kManifestExtensions{
    "png", "webp", "jpg", "jpeg", "gif", "svg", "json", "mp3",
    "ogg", "wav",  "m4a", "ttf",  "otf", "woff", "woff2", "txt"};

}  // namespace

// All keys or none: the first key that is not base64, or is not 32 raw bytes, fails the whole
// import. Each kept key carries an id derived from its raw bytes.
Result<std::vector<TrustedKey>> import_trusted_keys(const std::vector<std::string>& base64_keys) {
  if (!crypto_ready()) {
    return fail("config", "this host cannot verify Ed25519 signatures");
  }
  if (base64_keys.empty()) {
    return fail("config", "no trusted asset key is configured");
  }
  std::vector<TrustedKey> keys;
  for (const auto& text : base64_keys) {
    const auto raw = base64_decode(text);
    if (!raw) {
      return fail("config", "a trusted asset key is not base64");
    }
    if (raw->size() != kEd25519PublicKeyBytes) {
      return fail("config", "a trusted asset key is not a raw 32-byte Ed25519 key");
    }
    keys.push_back(TrustedKey{content_key_id(*raw), *raw});
  }
  return keys;
}

std::string manifest_directory(const ContentConfig& config) {
  return "/manifests/" + config.channel + "/" + config.platform + "/";
}

Result<LatestPointer> parse_latest(std::string_view bytes, const ContentConfig& config) {
  // The size cap is applied before parsing, so an oversized file is reported as not JSON.
  const auto json = bytes.size() <= kMaxLatestBytes ? parse_object(bytes) : std::nullopt;
  if (!json) {
    return fail("manifest", "latest.json is not JSON");
  }
  if (!is_schema_one(*json)) {
    return fail("manifest", "latest.json: unsupported schema");
  }
  if (auto wrong = wrong_target(*json, config, "latest.json")) {
    return fail("manifest", *wrong);
  }
  LatestPointer latest;
  const auto version = text_at(*json, "contentVersion");
  if (!version || !ContentVersion::parse(*version)) {
    return fail("manifest", "latest.json: bad contentVersion");
  }
  latest.content_version = *version;
  const auto min_client = text_at(*json, "minClientVersion");
  if (!min_client || !ClientVersion::parse(*min_client)) {
    return fail("manifest", "latest.json: bad minClientVersion");
  }
  latest.min_client_version = *min_client;
  const auto manifest = text_at(*json, "manifest");
  // The manifest must be named exactly contentVersion + ".json" and fit the name pattern, which
  // ties the content version to that stem form.
  if (!manifest || *manifest != latest.content_version + ".json" || !is_manifest_name(*manifest)) {
    return fail("manifest", "latest.json: unexpected manifest name");
  }
  latest.manifest = *manifest;
  const auto signature = text_at(*json, "signature");
  if (!signature || *signature != latest.manifest + ".sig") {
    return fail("manifest", "latest.json: unexpected signature name");
  }
  latest.signature = *signature;
  const auto digest = text_at(*json, "sha256");
  // Only lowercase hex is accepted here, and it must be exactly 64 characters.
  if (!digest || !is_lower_hex(*digest, 64)) {
    return fail("manifest", "latest.json: bad sha256");
  }
  latest.sha256 = *digest;
  return latest;
}

const Pack* Manifest::pack(std::string_view id) const {
  // A linear search that returns the first pack with that id, or nullptr when none matches.
  const auto it = std::find_if(packs.begin(), packs.end(), [&](const Pack& p) { return p.id == id; });
  return it == packs.end() ? nullptr : &*it;
}

Result<Manifest> check_manifest(std::string_view bytes, const ContentConfig& config,
                                const LatestPointer* latest) {
  const auto json = bytes.size() <= kMaxManifestBytes ? parse_object(bytes) : std::nullopt;
  if (!json) {
    return fail("manifest", "manifest is not JSON");
  }
  if (!is_schema_one(*json)) {
    return fail("manifest", "manifest: unsupported schema");
  }
  if (auto wrong = wrong_target(*json, config, "manifest")) {
    return fail("manifest", *wrong);
  }
  Manifest manifest;
  const auto version = text_at(*json, "contentVersion");
  if (!version || !ContentVersion::parse(*version)) {
    return fail("manifest", "manifest: bad contentVersion");
  }
  manifest.content_version = *version;
  const auto min_client = text_at(*json, "minClientVersion");
  // With a pointer, the version and minClientVersion must equal the ones in latest.json. A missing
  // minClientVersion in the manifest fails here as a mismatch.
  if (latest != nullptr && (manifest.content_version != latest->content_version ||
                            min_client != latest->min_client_version)) {
    return fail("manifest", "manifest does not match latest.json");
  }
  const auto min_parsed = min_client ? ClientVersion::parse(*min_client) : std::nullopt;
  if (!min_parsed) {
    return fail("manifest", "manifest: bad minClientVersion");
  }
  manifest.min_client_version = *min_client;
  const auto client = ClientVersion::parse(config.client_version);
  // If the configured client version cannot be parsed, or is older than the minimum, the error
  // kind is "incompatible" rather than "manifest", so it is told apart from a malformed file.
  if (!client || compare(*min_parsed, *client) > 0) {
    return fail("incompatible", "this content needs client " + *min_client +
                                    " or newer (this client is " + config.client_version + ")");
  }
  const auto base_url = text_at(*json, "baseUrl");
  if (!base_url || !base_url->ends_with('/')) {
    return fail("manifest", "manifest: bad baseUrl");
  }
  if (!is_origin_root(*base_url, config.origin)) {
    return fail("manifest", "manifest: baseUrl " + *base_url + " is not the configured asset origin");
  }
  manifest.base_url = *base_url;
  const auto packs = json->find("packs");
  const auto files = json->find("files");
  if (packs == json->end() || files == json->end() || !packs->is_object() || !files->is_object()) {
    return fail("manifest", "manifest: missing packs or files");
  }

  // Packs are read in file order and must all be collected before the files, which refer to them
  // by id. Where "packs" sits in the JSON does not matter.
  for (const auto& [id, pack] : packs->items()) {
    if (!is_pack_id(id)) {
      return fail("manifest", "manifest: bad pack id " + id);
    }
    // Each lookup is guarded by is_object, so a pack that is not an object reaches the single "bad
    // pack" error below.
    const auto pack_version = pack.is_object() ? pack.find("version") : pack.end();
    const auto required = pack.is_object() ? pack.find("required") : pack.end();
    const auto digest = pack.is_object() ? text_at(pack, "digest") : std::nullopt;
    // Caps: a pack's file count goes up to UINT32_MAX, and its size up to half of UINT64_MAX.
    const auto count = pack.is_object() ? count_at(pack, "files", UINT32_MAX) : std::nullopt;
    const auto size = pack.is_object() ? count_at(pack, "size", UINT64_MAX >> 1U) : std::nullopt;
    if (!pack.is_object() || pack_version == pack.end() || !pack_version->is_number_integer() ||
        pack_version->get<std::int64_t>() < 1 || required == pack.end() ||
        !required->is_boolean() || !digest || !is_hex(*digest, 64) || !count || !size) {
      return fail("manifest", "manifest: bad pack " + id);
    }
    // The pack digest is stored lowercased, so the comparison with pack_digest below does not
    // depend on the case written in the file.
    manifest.packs.push_back(Pack{id, pack_version->get<std::int64_t>(), required->get<bool>(),
                                  lower(*digest), *count, *size});
  }

  for (const auto& [path, file] : files->items()) {
    if (!is_safe_asset_path(path)) {
      return fail("manifest", "manifest: unsafe asset path");
    }
    if (!file.is_object()) {
      // A file entry that is not an object is reported as a bad sha256.
      return fail("manifest", "manifest: bad sha256");
    }
    const auto digest = text_at(file, "sha256");
    if (!digest || !is_lower_hex(*digest, 64)) {
      return fail("manifest", "manifest: bad sha256");
    }
    // The object key must equal the one derived from the digest: digest "ab12…" must give
    // "objects/sha256/ab/ab12…". An absent key also fails.
    if (text_at(file, "object") != object_key(*digest)) {
      return fail("manifest", "manifest: object key does not match its hash");
    }
    // Each file is capped at kMaxObjectBytes, unlike the much larger cap for a pack total.
    const auto size = count_at(file, "size", kMaxObjectBytes);
    if (!size) {
      return fail("manifest", "manifest: bad size");
    }
    const auto type = manifest_type_for(path);
    if (!type || text_at(file, "type") != *type) {
      return fail("manifest", "manifest: type does not match the file extension");
    }
    const auto pack = text_at(file, "pack");
    // A file must name a pack declared in "packs". Unknown packs are refused, not created.
    if (!pack || manifest.pack(*pack) == nullptr) {
      return fail("manifest", "manifest: file in an unknown pack");
    }
    manifest.files.push_back(
        ManifestFile{path, *digest, object_key(*digest), *size, std::string(*type), *pack});
  }

  // Every pack's declared totals must match its files. A pack declaring 2 files and size 15 needs
  // exactly two files whose sizes sum to 15, for example 10 and 5. A pack with no files must
  // declare 0 and 0.
  for (const auto& pack : manifest.packs) {
    std::uint64_t count = 0;
    std::uint64_t size = 0;
    for (const auto& file : manifest.files) {
      if (file.pack == pack.id) {
        ++count;
        size += file.size;
      }
    }
    if (count != pack.files || size != pack.size) {
      return fail("manifest", "manifest: pack " + pack.id + " totals do not match its files");
    }
    // Recomputes the digest over the pack's file lines, so changing, adding or reordering any of
    // its files is caught.
    if (pack_digest(manifest, pack.id) != pack.digest) {
      return fail("manifest", "manifest: pack " + pack.id + " digest does not match its files");
    }
  }
  return manifest;
}

Status verify_manifest_signature(std::string_view signature_file, std::string_view manifest_bytes,
                                 const std::vector<TrustedKey>& trusted_keys) {
  const auto json =
      signature_file.size() <= kMaxSignatureFileBytes ? parse_object(signature_file) : std::nullopt;
  if (!json) {
    return fail("signature", "the signature file is not JSON");
  }
  const auto signature = text_at(*json, "signature");
  const auto key_id = text_at(*json, "keyId");
  // alg must be exactly "Ed25519". signature and keyId must both be present strings.
  if (text_at(*json, "alg") != "Ed25519" || !signature || !key_id) {
    return fail("signature", "the signature file is not an Ed25519 signature");
  }
  const auto key = std::find_if(trusted_keys.begin(), trusted_keys.end(),
                                [&](const TrustedKey& k) { return k.id == *key_id; });
  if (key == trusted_keys.end()) {
    // The key id in the message is cut to 64 characters, so a huge id cannot inflate the error
    // text.
    return fail("signature", "the manifest is signed by key " + key_id->substr(0, 64) +
                                 ", which this client does not trust");
  }
  // The signed file names the manifest's SHA-256. It is compared with the actual bytes before the
  // signature is decoded or verified.
  if (text_at(*json, "sha256") != sha256_hex(manifest_bytes)) {
    return fail("signature", "the manifest bytes do not match the signed digest");
  }
  const auto raw = base64_decode(*signature);
  if (!raw) {
    return fail("signature", "the signature is not base64");
  }
  if (raw->size() != kEd25519SignatureBytes) {
    return fail("signature", "the signature is not 64 bytes");
  }
  // The signature is verified over the manifest bytes themselves with the trusted key that matched
  // keyId.
  if (!ed25519_verify(*raw, manifest_bytes, key->raw)) {
    return fail("signature", "invalid manifest signature");
  }
  return ok_status();
}

Status check_object(const ManifestFile& file, std::string_view bytes) {
  // Too large and too small are reported separately; only the short case gives both byte counts.
  if (bytes.size() > file.size) {
    return fail("integrity", file.path + " is larger than the manifest says");
  }
  if (bytes.size() != file.size) {
    return fail("integrity", file.path + ": " + std::to_string(bytes.size()) +
                                 " bytes, the manifest says " + std::to_string(file.size));
  }
  if (sha256_hex(bytes) != file.sha256) {
    return fail("integrity", file.path + ": SHA-256 does not match the manifest");
  }
  return ok_status();
}

Result<Offer> judge_offer(const LatestPointer& latest, const ContentConfig& config,
                          const std::optional<std::string>& active_version) {
  const auto min_client = ClientVersion::parse(latest.min_client_version);
  const auto client = ClientVersion::parse(config.client_version);
  // Compatibility is judged first, so an incompatible offer is refused even when it is the active
  // version.
  if (!min_client || !client || compare(*min_client, *client) > 0) {
    return fail("incompatible", "this content needs client " + latest.min_client_version +
                                    " or newer (this client is " + config.client_version + ")");
  }
  // With no active content, any compatible offer is fetched.
  if (!active_version) {
    return Offer::kFetch;
  }
  if (latest.content_version == *active_version) {
    return Offer::kUseActive;
  }
  const auto offered = ContentVersion::parse(latest.content_version);
  const auto active = ContentVersion::parse(*active_version);
  // A downgrade is refused only when both versions parse, the offer is strictly older, and
  // downgrades are not allowed. Any other difference leads to a fetch.
  if (offered && active && compare(*offered, *active) < 0 && !config.allow_downgrade) {
    return fail("downgrade", "latest.json offers " + latest.content_version +
                                 ", older than the active " + *active_version);
  }
  return Offer::kFetch;
}

bool is_safe_asset_path(std::string_view path) {
  // Paths run from 2 to 256 characters, start with "/", and use only letters, digits, ".", "_",
  // "-" and "/".
  if (path.size() < 2 || path.size() > 256 || path.front() != '/') {
    return false;
  }
  for (const char c : path) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '/';
    if (!allowed) {
      return false;
    }
  }
  std::size_t start = 1;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto segment = path.substr(start, end - start);
    // Empty segments are refused along with "." and "..", so "/a//b" and a trailing slash such as
    // "/a/" fail. "/a/b.png" passes.
    if (segment.empty() || segment == "." || segment == "..") {
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::optional<std::string_view> manifest_type_for(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  // The dot must come after the last slash. "/dir.x/file" has no extension and gets no type.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  const auto extension = lower(std::string(path.substr(dot + 1)));
  if (std::find(kManifestExtensions.begin(), kManifestExtensions.end(), extension) ==
      kManifestExtensions.end()) {
    return std::nullopt;
  }
  // Only an allowed extension reaches the general content-type lookup, which then supplies the
  // type string.
  return content_type_for(path);
}

std::string object_key(std::string_view sha256_hex) {
  // The object key comes from the first two digest characters: "ab12…" becomes
  // "objects/sha256/ab/ab12…".
  return "objects/sha256/" + std::string(sha256_hex.substr(0, 2)) + "/" + std::string(sha256_hex);
}

std::string pack_digest(const Manifest& manifest, std::string_view pack_id) {
  Sha256Stream digest;
  for (const auto& file : manifest.files) {
    if (file.pack == pack_id) {
      // Hashes one "path<TAB>sha256<LF>" line per file of the pack, in manifest order. The same
      // files in a different order give a different digest.
      digest.update(file.path + "\t" + file.sha256 + "\n");
    }
  }
  return digest.hex();
}

}  // namespace qm
