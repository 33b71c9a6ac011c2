// quillowmeade-release: makes the local signing keys and publishes content versions and app
// releases into the folders the local gateway serves. Usage: see `usage()`.
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "keys.h"
#include "lib/crypto.h"
#include "files.h"
#include "publish.h"
#include "updates/archive.h"

namespace {

using qm::release::PackRule;

// Bad usage exits with 2, while fail exits with 1, so a caller can tell a wrong command line from
// a failed run.
int usage() {
  std::fputs(
      "usage:\n"
      "  quillowmeade-release keys --dir DIR\n"
      "      make the throw-away key pairs in DIR unless it has them; DIR/public.json holds the\n"
      "      public values the builds read\n"
      "  quillowmeade-release content --keys DIR --source DIR --out DIR --origin URL\n"
      "      [--prefix /assets] [--version YYYY.MM.DD-N] [--min-client X.Y.Z]\n"
      "      [--pack ID:PREFIX[:optional]]... [--channel stable] [--platform web] [--allow-downgrade]\n"
      "      publish every file below --source as a signed content version (nothing is written when\n"
      "      the files are those of the current version and no --version is given)\n"
      "  quillowmeade-release app --keys DIR (--archive FILE | --program EXECUTABLE) --version X.Y.Z\n"
      "      --out DIR --endpoint URL [--notes TEXT] [--min-client X.Y.Z] [--allow-downgrade]\n"
      "      publish a signed release archive (or one made of the program alone) and its release\n"
      "      description\n",
      stderr);
  return 2;
}

// values is keyed by option name without the leading dashes. packs is a list because --pack may
// repeat and the map would keep only the last. ok turns false on any token the parser cannot
// place.
struct Arguments {
  std::map<std::string, std::string> values;
  std::vector<std::string> packs;
  bool allow_downgrade = false;
  bool ok = true;

  // The pointer points into values and is null when the option was not given; it stays valid while
  // this Arguments lives unchanged.
  const std::string* get(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
  }
};

Arguments parse(int argc, char** argv) {
  Arguments arguments;
  // Parsing starts at 2 because argv[1] is the command. Each option except --allow-downgrade takes
  // the next token as its value, even one starting with "--". A repeated option keeps the last
  // value: "--out a --out b" gives "b".
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--allow-downgrade") {
      arguments.allow_downgrade = true;
    } else if (name.starts_with("--") && i + 1 < argc) {
      if (name == "--pack") {
        arguments.packs.emplace_back(argv[++i]);
      } else {
        arguments.values[name.substr(2)] = argv[++i];
      }
    } else {
      // A bare token, or an option last on the line with no value, marks the whole command line as
      // bad.
      arguments.ok = false;
    }
  }
  return arguments;
}

std::tm utc_now() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  // gmtime_r breaks the time down in UTC, so date stamps do not depend on the local time zone.
  gmtime_r(&now, &parts);
  return parts;
}

std::string format_now(const char* format) {
  const std::tm parts = utc_now();
  char text[64];
  // Both formats used here yield well under the 64-byte buffer.
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "[release] %s\n", message.c_str());
  return 1;
}

int run_keys(const Arguments& arguments) {
  const auto* dir = arguments.get("dir");
  if (dir == nullptr) return usage();
  const auto made = qm::release::ensure_keys(*dir);
  if (!made) return fail(made.error());
  // ensure_keys answers true when it made the pairs and false when the folder already had them.
  std::printf("[release] %s signing keys in %s\n", made.value() ? "made" : "kept", dir->c_str());
  return 0;
}

int run_content(const Arguments& arguments) {
  const auto* keys_dir = arguments.get("keys");
  const auto* source = arguments.get("source");
  const auto* out = arguments.get("out");
  const auto* origin = arguments.get("origin");
  if (keys_dir == nullptr || source == nullptr || out == nullptr || origin == nullptr) return usage();
  // The keys are loaded before anything else, so a missing key folder fails before the source is
  // read.
  const auto keys = qm::release::load_keys(*keys_dir);
  if (!keys) return fail(keys.error());
  qm::release::ContentOptions options;
  options.source = *source;
  options.out = *out;
  options.origin = *origin;
  options.today = format_now("%Y.%m.%d");
  options.allow_downgrade = arguments.allow_downgrade;
  if (const auto* v = arguments.get("prefix")) options.prefix = *v;
  if (const auto* v = arguments.get("version")) options.version = *v;
  if (const auto* v = arguments.get("min-client")) options.min_client_version = *v;
  if (const auto* v = arguments.get("channel")) options.channel = *v;
  if (const auto* v = arguments.get("platform")) options.platform = *v;
  // Each spec is "ID:PREFIX[:optional]". Example: "music:/assets/music:optional" gives first 5 and
  // second 19, so the prefix is the 13 characters after the first colon and the pack is not
  // required. A third field other than "optional" leaves the pack required; a spec without a colon
  // shows the usage.
  for (const auto& pack : arguments.packs) {
    const auto first = pack.find(':');
    if (first == std::string::npos) return usage();
    const auto second = pack.find(':', first + 1);
    // When there is no second colon, npos as the length takes the rest of the string as the
    // prefix.
    const auto prefix = pack.substr(first + 1, second == std::string::npos ? second : second - first - 1);
    const bool optional = second != std::string::npos && pack.substr(second + 1) == "optional";
    options.packs.push_back(PackRule{pack.substr(0, first), prefix, !optional});
  }
  const auto published = qm::release::publish_content(options, keys.value().content);
  if (!published) return fail(published.error());
  const auto& p = published.value();
  // Nothing was written; the printed version is the one that remains latest.
  if (!p.changed) {
    std::printf("[release] content unchanged: %s stays the latest (%zu files)\n", p.version.c_str(), p.files);
  } else {
    std::printf("[release] content %s published: %zu files, %zu new objects (%llu bytes) in %s\n",
                p.version.c_str(), p.files, p.objects_written,
                static_cast<unsigned long long>(p.bytes_written), out->c_str());
  }
  return 0;
}

int run_app(const Arguments& arguments) {
  const auto* keys_dir = arguments.get("keys");
  const auto* archive = arguments.get("archive");
  const auto* program = arguments.get("program");
  const auto* version = arguments.get("version");
  const auto* out = arguments.get("out");
  const auto* endpoint = arguments.get("endpoint");
  // Comparing the two null tests demands exactly one of --archive and --program.
  if (keys_dir == nullptr || (archive == nullptr) == (program == nullptr) || version == nullptr ||
      out == nullptr || endpoint == nullptr) {
    return usage();
  }
  // archive ends up pointing at this string, so it must live until publish_app has read the path.
  std::string made_archive;
  if (program != nullptr) {
    // The release archive of a one-file program: the executable under its own name.
    const auto bytes = qm::release::read_file(*program);
    if (!bytes) return fail("could not read " + *program);
    // The temporary archive goes into the out folder with a ".partial" name and is removed once
    // publish_app returns.
    made_archive = std::string(*out) + "/.quillowmeade-" + *version + ".tar.partial";
    const std::filesystem::path path(*program);
    const auto written = qm::release::write_file_atomically(
        made_archive, qm::write_release_archive({{path.filename().string(), false, true, *bytes}}));
    if (!written) return fail(written.error());
    archive = &made_archive;
  }
  const auto keys = qm::release::load_keys(*keys_dir);
  if (!keys) return fail(keys.error());
  qm::release::AppOptions options;
  options.archive = *archive;
  options.version = *version;
  options.out = *out;
  options.endpoint = *endpoint;
  options.pub_date = format_now("%Y-%m-%dT%H:%M:%SZ");
  // Seconds since the epoch; publish_app puts them into the minisign trusted comments.
  options.timestamp = static_cast<std::uint64_t>(std::time(nullptr));
  options.allow_downgrade = arguments.allow_downgrade;
  if (const auto* v = arguments.get("notes")) options.notes = *v;
  if (const auto* v = arguments.get("min-client")) options.min_client_version = *v;
  const auto published = qm::release::publish_app(options, keys.value().update);
  // The temporary archive is removed before the result is checked, so it goes on failure as well
  // as on success.
  if (!made_archive.empty()) std::filesystem::remove(made_archive);
  if (!published) return fail(published.error());
  std::printf("[release] app %s published as %s in %s\n", version->c_str(),
              published.value().c_str(), out->c_str());
  return 0;
}

}  // namespace

// libsodium is started before anything is parsed. Options are checked even before the command is
// known, so bad options show the usage for any command. Exceptions from the commands end the run
// through fail with status 1, and an unknown command falls through to the usage.
int main(int argc, char** argv) {
  if (argc < 2) return usage();
  if (!qm::crypto_ready()) return fail("libsodium could not start");
  const Arguments arguments = parse(argc, argv);
  if (!arguments.ok) return usage();
  const std::string command = argv[1];
  try {
    if (command == "keys") return run_keys(arguments);
    if (command == "content") return run_content(arguments);
    if (command == "app") return run_app(arguments);
  } catch (const std::exception& error) {
    return fail(error.what());
  }
  return usage();
}
