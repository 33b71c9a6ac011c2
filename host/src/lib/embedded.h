// The read-only table of brotli-compressed files built into the executable, keyed by path
// ("/index.html").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/result.h"

namespace qm {

struct EmbeddedEntry {
  std::string_view path;
  std::string_view content_type;
  std::uint64_t offset;
  std::uint64_t compressed_size;
  std::uint64_t size;
};

class EmbeddedTable {
 public:
  // `entries` must be sorted by path; every entry's bytes lie inside `blob`.
  EmbeddedTable(std::span<const EmbeddedEntry> entries, std::span<const unsigned char> blob)
      : entries_(entries), blob_(blob) {}

  const EmbeddedEntry* find(std::string_view path) const;
  Result<std::string> read(const EmbeddedEntry& entry) const;
  std::span<const EmbeddedEntry> entries() const { return entries_; }
  std::uint64_t compressed_bytes() const { return blob_.size(); }

 private:
  std::span<const EmbeddedEntry> entries_;
  std::span<const unsigned char> blob_;
};

// The generated tables: the web bundle and the window icons.
EmbeddedTable embedded_web();
EmbeddedTable embedded_icons();

// Turns the path of a request ("/", "/_client/a%20b.js") into a table key, or nothing when it can
// never name an embedded file (a "..", a NUL, a malformed escape).
std::optional<std::string> table_key_for(std::string_view request_path);

}  // namespace qm
