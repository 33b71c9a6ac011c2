// Signed content and release fixtures made with the publishing tool's own signing code, from fixed
// seeds so that every run builds the same bytes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "content/manifest.h"
#include "lib/crypto.h"
#include "signing.h"

namespace qm::fixture {

// The same fill character always yields the same key pair. Two characters give a trusted key and a
// different untrusted one.
inline release::KeyPair key(char fill) { return release::key_pair_from_seed(std::string(32, fill)); }

// Trusts exactly the given key, under the id content_key_id derives from it. The origin matches
// the baseUrl that manifest() writes.
inline ContentConfig content_config(const release::KeyPair& trusted) {
  ContentConfig config;
  config.origin = "http://127.0.0.1:54321";
  config.client_version = "1.0.9";
  config.trusted_keys = {TrustedKey{content_key_id(trusted.public_key), trusted.public_key}};
  return config;
}

// Records the digest of the bytes, the object key derived from that digest, the size, type and
// pack. Pack totals are not updated here, so seal_packs must run after the last add_file.
inline void add_file(nlohmann::ordered_json& manifest, const std::string& path,
                     const std::string& bytes, const std::string& pack, const std::string& type) {
  const auto digest = sha256_hex(bytes);
  manifest["files"][path] = {{"sha256", digest},
                             {"object", object_key(digest)},
                             {"size", bytes.size()},
                             {"type", type},
                             {"pack", pack}};
}

// Recomputes every pack's count, size and digest from its files, as the publishing tool does.
inline void seal_packs(nlohmann::ordered_json& manifest) {
  // Each pack scans every file and keeps those naming it. For "core" that gives 2 files and 9 + 9
  // = 18 bytes. The digest covers one "path<TAB>sha256" line per file in the files' iteration
  // order. An ordered_json keeps insertion order, so that order is the order of the add_file
  // calls.
  for (auto& [id, pack] : manifest["packs"].items()) {
    std::uint64_t files = 0;
    std::uint64_t size = 0;
    std::string lines;
    for (const auto& [path, file] : manifest["files"].items()) {
      if (file["pack"] == id) {
        ++files;
        size += file["size"].get<std::uint64_t>();
        lines += path + "\t" + file["sha256"].get<std::string>() + "\n";
      }
    }
    pack["files"] = files;
    pack["size"] = size;
    pack["digest"] = sha256_hex(lines);
  }
}

// A small valid manifest: a required pack with an image and a map, an optional pack with music.
inline nlohmann::ordered_json manifest(const std::string& version = "2026.12.16-2") {
  nlohmann::ordered_json m{{"schema", 1},
                           {"channel", "stable"},
                           {"platform", "web"},
                           {"contentVersion", version},
                           {"minClientVersion", "1.0.0"},
                           {"baseUrl", "http://127.0.0.1:54321/"},
                           {"packs",
                            {{"core", {{"version", 1}, {"required", true}}},
                             {"music-extra", {{"version", 2}, {"required", false}}}}},
                           {"files", nlohmann::ordered_json::object()}};
  add_file(m, "/assets/farm.png", "png bytes", "core", "image/png");
  add_file(m, "/assets/maps/farm.json", "{\"map\":1}", "core", "application/json");
  add_file(m, "/assets/music/theme.ogg", "ogg bytes", "music-extra", "audio/ogg");
  seal_packs(m);
  return m;
}

// Names "<version>.json" and its signature, and carries the sha256 of manifest_bytes. The caller
// must pass exactly the bytes that will be served, or the digest will not match.
inline nlohmann::ordered_json latest_for(const std::string& manifest_bytes,
                                         const std::string& version = "2026.12.16-2") {
  return {{"schema", 1},
          {"channel", "stable"},
          {"platform", "web"},
          {"contentVersion", version},
          {"minClientVersion", "1.0.0"},
          {"manifest", version + ".json"},
          {"signature", version + ".json.sig"},
          {"sha256", sha256_hex(manifest_bytes)}};
}

}  // namespace qm::fixture
