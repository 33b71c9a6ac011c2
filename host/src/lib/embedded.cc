/*
 * Turns request paths into table keys and inflates files from a sorted table of brotli-compressed
 * entries. table_key_for builds the key, find searches the table for it, and read decompresses the
 * entry that find returned.
 */
#include "lib/embedded.h"

#include <brotli/decode.h>

#include <algorithm>

#include "policy/url.h"

namespace qm {

const EmbeddedEntry* EmbeddedTable::find(std::string_view path) const {
  // This binary search is valid only because the entries are sorted by path; a miss or a near
  // match returns null.
  const auto it =
      std::lower_bound(entries_.begin(), entries_.end(), path,
                       [](const EmbeddedEntry& e, std::string_view p) { return e.path < p; });
  if (it == entries_.end() || it->path != path) {
    return nullptr;
  }
  return &*it;
}

Result<std::string> EmbeddedTable::read(const EmbeddedEntry& entry) const {
  // Testing the offset first keeps blob_.size() - offset from wrapping, so an entry whose range
  // would overflow is still refused.
  if (entry.offset > blob_.size() || entry.compressed_size > blob_.size() - entry.offset) {
    return Error{"embedded entry out of range: " + std::string(entry.path)};
  }
  // The output is sized to the declared size and decoding must fill it exactly, so a stream that
  // yields fewer bytes or needs more room counts as corrupt.
  std::string out(entry.size, '\0');
  size_t decoded = out.size();
  const auto status = BrotliDecoderDecompress(
      entry.compressed_size, blob_.data() + entry.offset, &decoded,
      reinterpret_cast<uint8_t*>(
          out.data()));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) {
    return Error{"embedded entry corrupt: " + std::string(entry.path)};
  }
  return out;
}

std::optional<std::string> table_key_for(std::string_view request_path) {
  // The query and the fragment are dropped before anything else, so "/?v=2" still maps to
  // "/index.html".
  const auto end = request_path.find_first_of("?#");
  if (end != std::string_view::npos) {
    request_path = request_path.substr(0, end);
  }
  if (request_path.empty() || request_path == "/") {
    return std::string("/index.html");
  }
  if (request_path.front() != '/') {
    return std::nullopt;
  }
  std::string key;
  key.reserve(request_path.size());
  for (size_t i = 0; i < request_path.size(); ++i) {
    char c = request_path[i];
    if (c == '%') {
      // An escape needs two characters after the %, so "/a%4" is refused.
      if (i + 2 >= request_path.size()) {
        return std::nullopt;
      }
      const int high = hex_value(request_path[i + 1]);
      const int low = hex_value(request_path[i + 2]);
      if (high < 0 || low < 0) {
        return std::nullopt;
      }
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // This is checked after decoding, so "%00" and "%5C" are refused as well as the raw
    // characters.
    if (c == '\0' || c == '\\') {
      return std::nullopt;
    }
    key.push_back(c);
  }
  // No segment may climb out of the table's root or hide behind an empty name.
  if (key.find("/../") != std::string::npos || key.ends_with("/..") ||
      key.find("/./") != std::string::npos || key.find("//") != std::string::npos) {
    return std::nullopt;
  }
  // The segment tests above ran on the decoded key, so "/%2e%2e/x" fails too. A trailing slash
  // names the directory's index: "/docs/" becomes "/docs/index.html".
  if (key.back() == '/') {
    key += "index.html";
  }
  return key;
}

}  // namespace qm
