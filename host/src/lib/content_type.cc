/*
 * Maps a file path to a MIME type by its last extension, compared without regard to case against a
 * fixed table, and tells which of those types are text-like. A missing or unknown extension falls
 * back to application/octet-stream.
 */
#include "lib/content_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace qm {
namespace {

// Each row maps an extension (lower case, no dot) to its content type. The lookup is a linear scan
// and the first match wins, so row order does not matter as long as each extension appears once.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"txt", "text/plain; charset=utf-8"},
    {"xml", "application/xml"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"mp3", "audio/mpeg"},
    {"ogg", "audio/ogg"},
    {"wav", "audio/wav"},
    {"m4a", "audio/mp4"},
    {"wasm", "application/wasm"},
    {"webmanifest", "application/manifest+json"},
    {"tmj", "application/json"},
}};

}  // namespace

std::string_view content_type_for(std::string_view path) {
  // Only the last path segment is searched for a dot, so "/a.b/c" has no extension, while
  // "/_client/App.JS" yields "js" and text/javascript.
  const auto slash = path.find_last_of('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) {
    return "application/octet-stream";
  }
  std::string extension(name.substr(dot + 1));
  // Passing each byte through unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, type] : kTypes) {
    if (extension == known) {
      return type;
    }
  }
  return "application/octet-stream";
}

bool is_compressible(std::string_view content_type) {
  // Prefix tests also catch types that carry a parameter, such as "text/html; charset=utf-8". The
  // raster images, the compressed audio and the woff fonts are left out.
  return content_type.starts_with("text/") || content_type.starts_with("application/json") ||
         content_type.starts_with("application/xml") || content_type == "image/svg+xml" ||
         content_type == "application/wasm" || content_type == "application/manifest+json" ||
         content_type == "font/ttf" || content_type == "font/otf" || content_type == "audio/wav";
}

}  // namespace qm
