// Builds an embedded table: every file below a folder, brotli-compressed, keyed by its path from
// the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::embed {

struct TableEntry {
  std::string path;  // "/index.html"
  std::string content_type;
  std::uint64_t offset = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t size = 0;
};

struct Table {
  std::string blob;                 // every entry's compressed bytes, one after another
  std::vector<TableEntry> entries;  // sorted by path
  std::size_t compressed_now = 0;   // entries compressed in this run (the rest came from the cache)
};

std::string compress(std::string_view data, int quality);

// `cache` (may be empty) keeps compressed files by content hash, so an unchanged file of a large
// bundle is not compressed again on the next build.
Table build_table(const std::filesystem::path& root, const std::filesystem::path& cache,
                  unsigned threads);

// The C++ index (qm::embedded_<name>()) and the assembly that pulls the blob in with .incbin.
std::string render_index(std::string_view name, const Table& table);
std::string render_assembly(std::string_view name, const std::filesystem::path& blob_file);

// Writes only when the content differs, so unchanged outputs do not trigger recompiles.
bool write_if_changed(const std::filesystem::path& file, std::string_view content);

}  // namespace qm::embed
