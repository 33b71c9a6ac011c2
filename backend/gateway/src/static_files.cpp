/*
 * Maps a request path to a file below a root folder and serves it in one piece.
 * resolve_static_path checks the path segment by segment. serve_static then requires a regular
 * file under the size cap, picks the content type by extension and marks the response no-cache.
 */
#include "static_files.hpp"

#include <fstream>
#include <map>
#include <sstream>

#include "limits.hpp"

namespace gw {

// Segments that are empty or start with '.' are refused, which covers "..", ".", hidden files, a
// leading "/" and "//". "a/b.json" gives root/a/b.json, while "a/../x" and ".env" give nullopt.
std::optional<std::filesystem::path> resolve_static_path(const std::filesystem::path& root, const std::string& relative) {
  if (relative.empty() || relative.size() > 1024) return std::nullopt;
  if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) return std::nullopt;
  std::filesystem::path out = root;
  std::stringstream parts(relative);
  for (std::string segment; std::getline(parts, segment, '/');) {
    if (segment.empty() || segment.front() == '.') return std::nullopt;
    out /= segment;
  }
  // getline yields no final empty segment for a trailing slash, so this case is checked on its
  // own.
  if (relative.back() == '/') return std::nullopt;
  return out;
}

std::string content_type_for(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes{
      {".json", "application/json"}, {".sig", "application/octet-stream"}, {".txt", "text/plain; charset=utf-8"},
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".css", "text/css"},
      {".png", "image/png"}, {".webp", "image/webp"}, {".jpg", "image/jpeg"}, {".ogg", "audio/ogg"},
      {".mp3", "audio/mpeg"}, {".woff2", "font/woff2"}, {".exe", "application/octet-stream"},
      {".minisig", "text/plain; charset=utf-8"}};
  // The extension is matched exactly, so "x.PNG" falls back to application/octet-stream.
  auto it = kTypes.find(file.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

Response serve_static(const std::filesystem::path& root, const std::string& relative, bool head) {
  auto not_found = json_response(404, {{"message", "no such file"}});
  auto path = resolve_static_path(root, relative);
  std::error_code ec;
  // The error_code overloads turn a missing file or a permission failure into 404 instead of an
  // exception; directories are 404 too.
  if (!path || !std::filesystem::is_regular_file(*path, ec)) return not_found;
  auto size = std::filesystem::file_size(*path, ec);
  if (ec || size > limits::kMaxStaticFileBytes) return not_found;
  Response r;
  r.content_type = content_type_for(*path);
  r.headers.emplace_back("Cache-Control", "no-cache");
  // HEAD returns the headers without opening the file.
  if (head) return r;
  std::ifstream in(*path, std::ios::binary);
  r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

}  // namespace gw
