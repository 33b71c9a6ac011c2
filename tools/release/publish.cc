/*
 * Writes a signed content version and a signed app release into the folders the servers read,
 * checking each with the host's own verification before it reports success. publish_content lists
 * the source files, gives each one a pack and builds the manifest in memory. It compares the file
 * list with the latest published one to skip unchanged content, then picks and checks the version.
 * It writes objects, manifest, signature and latest.json in that order and re-reads them through
 * check_published. publish_app refuses downgrades against the existing description, signs the
 * archive (and an optional minimum-version statement), checks the description with read_release
 * and then writes the archive before the description.
 */
#include "publish.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/manifest.h"
#include "files.h"
#include "lib/crypto.h"
#include "lib/versions.h"
#include "policy/url.h"
#include "updates/release.h"

namespace qm::release {
namespace {

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;

// path is the asset path, prefix + "/" + the relative path with forward slashes; file is where the
// bytes are read from on disk.
struct SourceFile {
  std::string path;
  fs::path file;
};

// Only regular files are kept. An empty folder gives an empty list, not an error. The first
// iteration error stops the walk and fails the whole listing. Example: prefix "/assets" and
// source/img/a.png give "/assets/img/a.png".
Result<std::vector<SourceFile>> list_sources(const ContentOptions& options) {
  std::error_code error;
  if (!fs::is_directory(options.source, error)) {
    return Error{"no such folder: " + options.source.string()};
  }
  std::vector<SourceFile> files;
  for (fs::recursive_directory_iterator it(options.source, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file()) {
      continue;
    }
    // generic_string uses '/' on every platform, so asset paths do not depend on the host's
    // separator.
    const auto relative = fs::relative(it->path(), options.source).generic_string();
    files.push_back({options.prefix + "/" + relative, it->path()});
  }
  if (error) {
    return Error{"could not list " + options.source.string() + ": " + error.message()};
  }
  // Sorting by asset path makes the manifest order, and so the pack digests, independent of the
  // order the directory iteration returns.
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

// The first rule in list order whose prefix matches wins, and the match is purely textual: prefix
// "/assets/ui" also takes "/assets/uikit/x.png".
const PackRule* pack_for(const std::vector<PackRule>& rules, std::string_view path) {
  for (const auto& rule : rules) {
    if (path.starts_with(rule.prefix)) {
      return &rule;
    }
  }
  return nullptr;
}

// The files of a manifest as (path, sha256, pack) lines, to tell whether anything changed.
std::string file_list(const OJson& files) {
  // Missing fields become empty strings. ordered_json keeps each manifest's own key order, so two
  // lists are equal only when the files come in the same order, as they do when both were built
  // from sorted sources.
  std::string list;
  for (const auto& [path, file] : files.items()) {
    list += path + "\t" + file.value("sha256", "") + "\t" + file.value("pack", "") + "\n";
  }
  return list;
}

// The serial restarts at 1 on a new day, or when there is no parseable latest version. Example: a
// latest of YYYY.MM.DD-3 and the same today give YYYY.MM.DD-4.
std::string next_version(const std::optional<LatestPointer>& latest, const std::string& today) {
  const auto current = latest ? ContentVersion::parse(latest->content_version) : std::nullopt;
  const std::uint64_t serial = current && current->date == today ? current->serial + 1 : 1;
  return today + "-" + std::to_string(serial);
}

// Re-reads a published version as a client would: pointer, signature, manifest, every object.
Status check_published(const fs::path& directory, const fs::path& out, const ContentConfig& config) {
  // The first failure is returned. The pointer is parsed under the same config the manifest was
  // built with.
  const auto latest_bytes = read_file(directory / "latest.json");
  if (!latest_bytes) {
    return Error{"latest.json was not written"};
  }
  const auto latest = parse_latest(*latest_bytes, config);
  if (!latest) {
    return Error{latest.error()};
  }
  const auto manifest_bytes = read_file(directory / latest.value().manifest);
  const auto signature = read_file(directory / latest.value().signature);
  // Matching the pointer's sha256 ties these exact bytes to latest.json before their signature is
  // checked.
  if (!manifest_bytes || !signature || sha256_hex(*manifest_bytes) != latest.value().sha256) {
    return Error{"the manifest on disk is not the one latest.json names"};
  }
  if (auto verified = verify_manifest_signature(*signature, *manifest_bytes, config.trusted_keys);
      !verified) {
    return verified;
  }
  // Passing the pointer lets check_manifest compare the manifest against what latest.json claims.
  const auto manifest = check_manifest(*manifest_bytes, config, &latest.value());
  if (!manifest) {
    return Error{manifest.error()};
  }
  for (const auto& file : manifest.value().files) {
    // Objects are looked up under out, not under the manifest directory, because object keys are
    // relative to the server folder.
    const auto bytes = read_file(out / file.object);
    if (!bytes) {
      return Error{"object missing for " + file.path};
    }
    if (auto checked = check_object(file, *bytes); !checked) {
      return checked;
    }
  }
  return ok_status();
}

}  // namespace

Result<ContentPublished> publish_content(const ContentOptions& options, const KeyPair& key) {
  ContentConfig config;
  config.origin = options.origin;
  config.channel = options.channel;
  config.platform = options.platform;
  config.client_version = options.min_client_version;
  // The only trusted key is the signing key itself, so the checks below accept exactly what this
  // run signs.
  config.trusted_keys = {TrustedKey{content_key_id(key.public_key), key.public_key}};
  const auto origin_url = parse_url(options.origin);
  // The origin must be bare: an authority, no userinfo, path "/", and no query or fragment.
  if (!origin_url || !origin_url->has_authority || origin_url->has_userinfo ||
      origin_url->path != "/" || origin_url->query || origin_url->fragment) {
    return Error{"the content origin is not an origin: " + options.origin};
  }
  const std::string base_url = origin_url->origin() + "/";
  // The normalised origin replaces the option text, so the manifest checks compare against the
  // same form as baseUrl.
  config.origin = origin_url->origin();

  auto sources = list_sources(options);
  if (!sources) {
    return Error{sources.error()};
  }
  std::vector<PackRule> packs = options.packs;
  // core is appended last: user rules take precedence, and any path beginning with "/" still finds
  // a pack.
  packs.push_back(PackRule{"core", "/", true});

  // contentVersion stays empty until the version is chosen further down. ordered_json keeps the
  // keys in this order when dumped.
  OJson manifest{{"schema", 1},
                 {"channel", options.channel},
                 {"platform", options.platform},
                 {"contentVersion", ""},
                 {"minClientVersion", options.min_client_version},
                 {"baseUrl", base_url},
                 {"packs", OJson::object()},
                 {"files", OJson::object()}};
  ContentPublished published;
  // Every object's bytes stay in memory until the manifest passes its checks, so a bad file aborts
  // the run before anything is written.
  std::vector<std::pair<fs::path, std::string>> objects;  // written only once the manifest is sound
  for (const auto& source : sources.value()) {
    const auto type = manifest_type_for(source.path);
    if (!is_safe_asset_path(source.path) || !type) {
      return Error{"cannot publish " + source.path + ": not a safe asset path of an allowed type"};
    }
    auto bytes = read_file(source.file);
    if (!bytes) {
      return Error{"could not read " + source.file.string()};
    }
    if (bytes->size() > kMaxObjectBytes) {
      return Error{"cannot publish " + source.path + ": larger than 64 MiB"};
    }
    const auto digest = sha256_hex(*bytes);
    const auto* pack = pack_for(packs, source.path);
    manifest["files"][source.path] = {{"sha256", digest},
                                      {"object", object_key(digest)},
                                      {"size", bytes->size()},
                                      {"type", *type},
                                      {"pack", pack->id}};
    // Two files with the same bytes give the same object key twice; the second write is skipped by
    // the existence check below.
    objects.emplace_back(options.out / object_key(digest), std::move(*bytes));
  }
  // Each pack gets its file count, its total size and a digest over "path\tsha256\n" lines in
  // manifest order. Packs without files are left out. With two rules of the same id, the first
  // rule's required flag is used, but the count covers every file tagged with that id.
  for (const auto& rule : packs) {
    std::uint64_t count = 0;
    std::uint64_t size = 0;
    std::string lines;
    for (const auto& [path, file] : manifest["files"].items()) {
      if (file["pack"] == rule.id) {
        ++count;
        size += file["size"].get<std::uint64_t>();
        lines += path + "\t" + file["sha256"].get<std::string>() + "\n";
      }
    }
    if (count > 0 && !manifest["packs"].contains(rule.id)) {
      manifest["packs"][rule.id] = {{"version", 1},
                                    {"required", rule.required},
                                    {"digest", sha256_hex(lines)},
                                    {"files", count},
                                    {"size", size}};
    }
  }
  // This is the number of source files, reported even when nothing changes.
  published.files = sources.value().size();

  // manifest_directory gives a path with a leading "/", which is dropped so it joins below out.
  const fs::path directory = options.out / manifest_directory(config).substr(1);
  std::optional<LatestPointer> latest;
  std::optional<std::string> latest_files;
  // An unparseable latest.json stops the run rather than being overwritten. An unreadable or
  // non-JSON current manifest leaves latest_files empty, so a new version is published.
  if (const auto bytes = read_file(directory / "latest.json")) {
    auto parsed = parse_latest(*bytes, config);
    if (!parsed) {
      return Error{"the published latest.json is not valid: " + parsed.error()};
    }
    latest = parsed.value();
    if (const auto current = read_file(directory / latest->manifest)) {
      const auto json = OJson::parse(*current, nullptr, false);
      if (json.is_object() && json.contains("files")) {
        latest_files = file_list(json["files"]);
      }
    }
  }
  // Nothing is written only when no --version is given, a latest version exists, the file lists
  // match line for line and the minimum client version is the same. The result then carries the
  // current version with changed false.
  if (!options.version && latest && latest_files == file_list(manifest["files"]) &&
      latest->min_client_version == options.min_client_version) {
    published.version = latest->content_version;
    return published;
  }
  const auto version = options.version.value_or(next_version(latest, options.today));
  const auto parsed_version = ContentVersion::parse(version);
  if (!parsed_version) {
    return Error{"not a content version: " + version};
  }
  // compare <= 0 also refuses republishing the same version. A current version that does not parse
  // skips this check.
  if (latest && !options.allow_downgrade) {
    const auto current = ContentVersion::parse(latest->content_version);
    if (current && compare(*parsed_version, *current) <= 0) {
      return Error{"downgrade: " + version + " is not newer than the published " +
                   latest->content_version};
    }
  }
  manifest["contentVersion"] = version;
  // These exact bytes are the ones hashed, signed, checked and written; dumping again with other
  // indentation would change the sha256 in the pointer.
  const std::string manifest_bytes = manifest.dump(1) + "\n";
  if (auto checked = check_manifest(manifest_bytes, config); !checked) {
    return Error{"the manifest would not be accepted: " + checked.error()};
  }

  // Objects first, then the manifest and its signature, the pointer last: a client never sees a
  // pointer to something that is not there yet.
  for (const auto& [file, bytes] : objects) {
    // Only the size is compared, because a content-addressed name already fixes the bytes.
    if (fs::exists(file) && fs::file_size(file) == bytes.size()) {
      continue;  // content-addressed: the same name holds the same bytes
    }
    if (auto written = write_file_atomically(file, bytes); !written) {
      return Error{written.error()};
    }
    ++published.objects_written;
    published.bytes_written += bytes.size();
  }
  const std::string manifest_name = version + ".json";
  const OJson pointer{{"schema", 1},
                      {"channel", options.channel},
                      {"platform", options.platform},
                      {"contentVersion", version},
                      {"minClientVersion", options.min_client_version},
                      {"manifest", manifest_name},
                      {"signature", manifest_name + ".sig"},
                      {"sha256", sha256_hex(manifest_bytes)}};
  // The manifest comes first, then its signature, then the pointer, each written atomically.
  for (const auto& [name, bytes] :
       {std::pair{manifest_name, manifest_bytes},
        std::pair{manifest_name + ".sig", manifest_signature_file(key, manifest_bytes)},
        std::pair{std::string("latest.json"), pointer.dump(2) + "\n"}}) {
    if (auto written = write_file_atomically(directory / name, bytes); !written) {
      return Error{written.error()};
    }
  }
  // This runs after every write, so it checks the files as the server will serve them.
  if (auto checked = check_published(directory, options.out, config); !checked) {
    return Error{"the published version does not verify: " + checked.error()};
  }
  published.version = version;
  published.changed = true;
  return published;
}

Result<std::string> publish_app(const AppOptions& options, const KeyPair& key) {
  const auto endpoint = parse_url(options.endpoint);
  // The path must be more than "/", because without its leading slash it names the description
  // file below out.
  if (!endpoint || !endpoint->has_authority || endpoint->path.size() < 2) {
    return Error{"the update endpoint is not a URL: " + options.endpoint};
  }
  if (!ClientVersion::parse(options.version)) {
    return Error{"not a version: " + options.version};
  }
  const auto archive = read_file(options.archive);
  if (!archive) {
    return Error{"could not read " + options.archive.string()};
  }
  if (archive->size() > kMaxReleaseArchiveBytes) {
    return Error{"the release archive is larger than the channel allows"};
  }
  const fs::path description_file = options.out / endpoint->path.substr(1);
  // An unreadable or non-JSON description, or one without a parseable string version, skips the
  // downgrade check. An equal version is refused like an older one.
  if (const auto current = read_file(description_file); current && !options.allow_downgrade) {
    const auto json = nlohmann::json::parse(*current, nullptr, false);
    const auto published = json.is_object() && json.contains("version") && json["version"].is_string()
                               ? ClientVersion::parse(json["version"].get<std::string>())
                               : std::nullopt;
    // Dereferencing the parse of options.version relies on the check above that it parses.
    if (published && compare(*ClientVersion::parse(options.version), *published) <= 0) {
      return Error{"downgrade: " + options.version + " is not newer than the published " +
                   published->text()};
    }
  }
  // Example: version 1.2.3 and target linux-x86_64 give "quillowmeade-1.2.3-linux-x86_64.tar".
  const std::string name = "quillowmeade-" + options.version + "-" + options.target + ".tar";
  // The tab-separated trusted comment binds the timestamp, file name and version into the global
  // signature.
  const std::string trusted_comment = "timestamp:" + std::to_string(options.timestamp) +
                                      "\tfile:" + name + "\tversion:" + options.version;
  nlohmann::ordered_json description{
      {"version", options.version},
      {"notes", options.notes ? nlohmann::ordered_json(*options.notes) : nullptr},
      {"pub_date", options.pub_date},
      {"platforms",
       {{options.target,
         {{"url", endpoint->origin() + "/updates/" + name},
          {"signature", base64_encode(minisign_sign(key, *archive, trusted_comment))},
          {"size", archive->size()}}}}}};
  if (options.min_client_version) {
    description["minClientVersion"] = *options.min_client_version;
    // The policy text of channel, version and minimum is signed with the update key under a
    // "timestamp:N\tpolicy" trusted comment.
    description["minClientVersionSignature"] = base64_encode(minisign_sign(
        key, update_policy_text(options.channel, options.version, *options.min_client_version),
        "timestamp:" + std::to_string(options.timestamp) + "\tpolicy"));
  }
  const std::string bytes = description.dump(2) + "\n";

  // Check it as the host will before anything is replaced.
  const auto public_key = decode_minisign_key(minisign_public_key_setting(key));
  // The check acts as a host at version 0.0.0 on this target, reading the description from the
  // configured endpoint.
  const auto check = read_release(bytes, options.endpoint, "0.0.0", {options.target});
  if (!public_key || !check) {
    // If read_release succeeded, the failure was decoding the public key, so its error is
    // reported; otherwise read_release's error is.
    return Error{"the release would not be accepted: " + (check ? public_key.error() : check.error())};
  }
  if (auto verified = verify_release_archive(check.value().release, public_key.value(), *archive, "0.0.0");
      !verified) {
    return Error{"the release would not be accepted: " + verified.error()};
  }
  if (options.min_client_version &&
      verify_policy(check.value().release, public_key.value(), options.channel).state !=
          PolicyState::kVerified) {
    return Error{"the minimum version statement would not verify"};
  }
  // The archive is written before the description, so a description never names an archive that is
  // not there yet.
  if (auto written = write_file_atomically(options.out / name, *archive); !written) {
    return Error{written.error()};
  }
  if (auto written = write_file_atomically(description_file, bytes); !written) {
    return Error{written.error()};
  }
  return name;
}

}  // namespace qm::release
