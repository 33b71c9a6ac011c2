// The local content server and update channel: files below a folder, nothing outside it.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "http_types.hpp"

namespace gw {

// The file a request path names below root, or nullopt for paths that try to leave it
// (.., absolute parts, empty or hidden segments, backslashes, NULs). Pure.
std::optional<std::filesystem::path> resolve_static_path(const std::filesystem::path& root, const std::string& relative);
std::string content_type_for(const std::filesystem::path& file);
Response serve_static(const std::filesystem::path& root, const std::string& relative, bool head);

}  // namespace gw
