// Small file helpers of the publishing tool: whole-file reads and writes that never leave a
// half-written file under the final name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lib/result.h"

namespace qm::release {

std::optional<std::string> read_file(const std::filesystem::path& path);
// Writes beside the target, then renames over it.
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                             std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_write |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);

}  // namespace qm::release
