// The signed content manifest: latest.json, the manifest itself and its signature file. Everything
// here is pure: bytes in, a checked record or an error text ("<kind>: <message>") out. The kinds are
// those of the page's asset errors: manifest, signature, integrity, incompatible, downgrade, config.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.h"
#include "lib/versions.h"

namespace qm {

// Size limits: the largest object a manifest may list (and the largest body content_fetch returns),
// and the largest latest.json, manifest and signature file that are parsed at all.
inline constexpr std::uint64_t kMaxObjectBytes = 64ULL << 20U;
inline constexpr std::size_t kMaxLatestBytes = 64U << 10U;
inline constexpr std::size_t kMaxManifestBytes = 16U << 20U;
inline constexpr std::size_t kMaxSignatureFileBytes = 64U << 10U;

struct TrustedKey {
  std::string id;   // 16 hex digits
  std::string raw;  // 32 bytes
};

// Each key is 32 raw bytes in standard Base64; errors are `config` errors.
Result<std::vector<TrustedKey>> import_trusted_keys(const std::vector<std::string>& base64_keys);

struct ContentConfig {
  std::string origin;  // "http(s)://host[:port]"
  std::string channel = "stable";
  std::string platform = "web";
  std::vector<TrustedKey> trusted_keys;
  std::string client_version;
  bool allow_downgrade = false;
};

// "/manifests/<channel>/<platform>/"
std::string manifest_directory(const ContentConfig& config);

struct LatestPointer {
  std::string content_version;
  std::string min_client_version;
  std::string manifest;   // "<contentVersion>.json"
  std::string signature;  // manifest + ".sig"
  std::string sha256;     // of the manifest bytes
};

Result<LatestPointer> parse_latest(std::string_view bytes, const ContentConfig& config);

struct Pack {
  std::string id;
  std::int64_t version = 1;
  bool required = false;
  std::string digest;
  std::uint64_t files = 0;
  std::uint64_t size = 0;
};

struct ManifestFile {
  std::string path;
  std::string sha256;
  std::string object;  // "objects/sha256/ab/<sha256>", relative to the base URL
  std::uint64_t size = 0;
  std::string type;
  std::string pack;
};

struct Manifest {
  std::string content_version;
  std::string min_client_version;
  std::string base_url;
  std::vector<Pack> packs;
  std::vector<ManifestFile> files;  // in manifest order

  const Pack* pack(std::string_view id) const;
};

// Every manifest rule, in the order the page checks them; with `latest`, also that the manifest is
// the one latest.json announced.
Result<Manifest> check_manifest(std::string_view bytes, const ContentConfig& config,
                                const LatestPointer* latest = nullptr);

// The signature file over the exact manifest bytes; errors are `signature` errors.
Status verify_manifest_signature(std::string_view signature_file, std::string_view manifest_bytes,
                                 const std::vector<TrustedKey>& trusted_keys);

// One downloaded object against its manifest entry; errors are `integrity` errors.
Status check_object(const ManifestFile& file, std::string_view bytes);

// What to do with what latest.json offers, given the usable active version (if any): nothing to
// fetch, fetch the offered version, or a `downgrade` / `incompatible` error.
enum class Offer { kUseActive, kFetch };
Result<Offer> judge_offer(const LatestPointer& latest, const ContentConfig& config,
                          const std::optional<std::string>& active_version);

// An asset path a manifest may list: 2–256 characters, starting with "/", letters, digits, ".", "_",
// "-" and "/" only, no empty, "." or ".." segment.
bool is_safe_asset_path(std::string_view path);

// The content type a manifest must give a path, or nothing when its extension is not allowed.
std::optional<std::string_view> manifest_type_for(std::string_view path);

std::string object_key(std::string_view sha256_hex);

// The pack digest: SHA-256 over "path\tsha256\n" of each of the pack's files in manifest order.
std::string pack_digest(const Manifest& manifest, std::string_view pack_id);

}  // namespace qm
