// quillowmeade-embed --name web --input dist/web --output <dir> [--cache <dir>] [--threads N]
// Writes <dir>/blob.bin, <dir>/blob.S and <dir>/index.cc; the host build compiles the last two.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "table_writer.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // --threads defaults to 2. A missing --cache reads as empty below, because map operator[]
  // inserts an empty string.
  std::map<std::string, std::string> options{{"--threads", "2"}};
  // Arguments are read as flag-value pairs. A trailing flag without a value is ignored, any flag
  // name is accepted, and a repeated flag keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    options[argv[i]] = argv[i + 1];
  }
  if (!options.contains("--name") || !options.contains("--input") ||
      !options.contains("--output")) {
    std::fprintf(stderr,
                 "usage: %s --name NAME --input FOLDER --output FOLDER [--cache FOLDER] "
                 "[--threads N]\n",
                 argv[0]);
    // Exit status 2 means wrong usage; 1 means the build itself failed.
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    const std::string name = options["--name"];
    const fs::path output = options["--output"];
    fs::create_directories(output);
    const auto table =
        qm::embed::build_table(options["--input"], options["--cache"],
                               static_cast<unsigned>(std::stoul(options["--threads"])));
    // Absolute, because render_assembly writes this path into the assembly that pulls the blob in.
    const fs::path blob = fs::absolute(output / "blob.bin");
    // Each output goes through write_if_changed, so an unchanged build leaves the files alone and
    // triggers no recompile.
    qm::embed::write_if_changed(blob, table.blob);
    qm::embed::write_if_changed(output / "blob.S", qm::embed::render_assembly(name, blob));
    qm::embed::write_if_changed(output / "index.cc", qm::embed::render_index(name, table));
    // Sums the uncompressed sizes so the report can show them next to the blob size.
    std::uint64_t original = 0;
    for (const auto& entry : table.entries) {
      original += entry.size;
    }
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    std::printf("[embed] %s: %zu files, %.1f KiB -> %.1f KiB (%zu compressed now) in %.2f s\n",
                name.c_str(), table.entries.size(), static_cast<double>(original) / 1024.0,
                static_cast<double>(table.blob.size()) / 1024.0, table.compressed_now,
                elapsed.count());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "[embed] failed: %s\n", error.what());
    return 1;
  }
  return 0;
}
