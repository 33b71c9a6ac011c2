// Publishing into the folders the content server and the update channel serve: a content version
// (objects by SHA-256, the signed manifest, latest.json last) and an app release (the archive and
// its signed description). Each run re-reads what it wrote with the host's own checks before it
// reports success.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lib/result.h"
#include "signing.h"

namespace qm::release {

struct PackRule {
  std::string id;
  std::string prefix;  // asset paths starting with it belong to the pack
  bool required = true;
};

struct ContentOptions {
  std::filesystem::path source;   // every file below it is published
  std::string prefix = "/assets"; // the asset path of the source folder
  std::filesystem::path out;      // the content server's folder (manifests/, objects/)
  std::string origin;             // the content origin, the manifests' baseUrl
  std::string channel = "stable";
  std::string platform = "web";
  std::string min_client_version = "1.0.0";
  std::optional<std::string> version;  // default: today's date and the next serial
  std::string today;                   // "YYYY.MM.DD"
  std::vector<PackRule> packs;         // files no rule matches go to the required pack "core"
  bool allow_downgrade = false;
};

struct ContentPublished {
  std::string version;
  bool changed = false;  // false: the files are those of the current version, nothing was written
  std::size_t files = 0;
  std::size_t objects_written = 0;
  std::uint64_t bytes_written = 0;
};

Result<ContentPublished> publish_content(const ContentOptions& options, const KeyPair& key);

struct AppOptions {
  std::filesystem::path archive;
  std::string version;
  std::filesystem::path out;  // the update channel's folder
  std::string endpoint;       // where the description is served (its path names the file)
  std::string channel = "stable";
  std::string target = "linux-x86_64";
  std::optional<std::string> notes;
  std::optional<std::string> min_client_version;
  std::string pub_date;  // RFC 3339
  std::uint64_t timestamp = 0;
  bool allow_downgrade = false;
};

// The archive is served as "<origin>/updates/<name>" from "<out>/<name>".
Result<std::string> publish_app(const AppOptions& options, const KeyPair& key);

}  // namespace qm::release
