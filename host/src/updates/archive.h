// The release archive: an uncompressed POSIX tar (ustar) holding the program's files. Only regular
// files and folders are read; every path must stay inside the folder it is unpacked in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.h"

namespace qm {

inline constexpr std::size_t kMaxArchiveEntries = 10000;

struct ArchiveEntry {
  std::string path;  // relative, checked by is_safe_archive_path
  bool folder = false;
  bool executable = false;
  std::string bytes;
};

// Errors are "install: <message>" (a verified archive that cannot be read is not a signature fault).
Result<std::vector<ArchiveEntry>> read_release_archive(std::string_view tar);

// The archive as the publishing tool writes it; throws std::invalid_argument for a path ustar
// cannot hold (a name over 99 characters, or a folder part over 154).
std::string write_release_archive(const std::vector<ArchiveEntry>& entries);

}  // namespace qm
