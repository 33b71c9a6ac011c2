/*
 * Reads and writes whole files for the release tool. read_file returns the bytes, or nullopt when
 * the file cannot be opened or reading fails. write_file_atomically writes a ".partial" file
 * beside the target with the given permissions, then renames it over the target.
 */
#include "files.h"

#include <fstream>
#include <sstream>

namespace qm::release {

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Only bad() counts as failure; an empty file reads as an empty string.
  if (in.bad()) {
    return std::nullopt;
  }
  return std::move(bytes).str();
}

Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                             std::filesystem::perms permissions) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    return Error{"could not create " + path.parent_path().string() + ": " + error.message()};
  }
  // The temporary sits in the same folder as the target, so the rename replaces it in place.
  const auto temporary = path.string() + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Permissions are applied to the new file before any bytes are written.
    std::filesystem::permissions(temporary, permissions, error);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || error) {
      std::filesystem::remove(temporary, error);
      return Error{"could not write " + path.string()};
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    return Error{"could not write " + path.string() + ": " + error.message()};
  }
  return ok_status();
}

}  // namespace qm::release
