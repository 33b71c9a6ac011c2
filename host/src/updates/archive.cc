/*
 * Reads and writes the release archive as ustar blocks of 512 bytes. read_release_archive walks
 * the archive header by header. It checks each header's checksum and magic, decodes its octal size
 * and mode, and joins the prefix and name fields into one path. It refuses anything but regular
 * files and folders, unsafe paths, repeats, and more than kMaxArchiveEntries entries.
 * write_release_archive builds the same layout from entries, with fixed modes and zero owner and
 * time fields.
 */
#include "updates/archive.h"

#include <cstring>
#include <set>
#include <stdexcept>

#include "updates/release.h"

namespace qm {
namespace {

constexpr std::size_t kBlock = 512;

Error fail(const std::string& message) { return Error{"install: " + message}; }

// An octal field, NUL- or space-terminated.
std::optional<std::uint64_t> octal(std::string_view field) {
  // Leading blanks are skipped and the first blank after a digit ends the field, so "  644 \0" and
  // "0000644\0" both give 420; a field with no digits at all gives nullopt.
  std::uint64_t value = 0;
  bool digits = false;
  for (const char c : field) {
    if (c == '\0' || c == ' ') {
      if (digits) break;
      continue;
    }
    // Checked before the multiply, because once value exceeds UINT64_MAX / 8 one more digit would
    // wrap around.
    if (c < '0' || c > '7' || value > (UINT64_MAX >> 3U)) {
      return std::nullopt;
    }
    value = value * 8 + static_cast<std::uint64_t>(c - '0');
    digits = true;
  }
  return digits ? std::optional(value) : std::nullopt;
}

// A name that fills its whole field has no NUL and is taken in full.
std::string text_field(std::string_view field) { return std::string(field.substr(0, field.find('\0'))); }

// The stored sum covers all 512 header bytes, read as unsigned, with the eight checksum bytes (148
// to 155) counted as spaces.
bool checksum_matches(std::string_view header) {
  const auto stored = octal(header.substr(148, 8));
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
  }
  return stored && *stored == sum;
}

void put_octal(char* field, std::size_t width, std::uint64_t value) {
  // Writes width - 1 zero-padded digits and a closing NUL, so width 8 and 0755 give "0000755\0".
  std::string digits(width - 1, '0');
  for (std::size_t i = width - 1; i-- > 0 && value > 0; value >>= 3U) {
    digits[i] = static_cast<char>('0' + (value & 7U));
  }
  std::memcpy(field, digits.data(), width - 1);
  field[width - 1] = '\0';
}

}  // namespace

Result<std::vector<ArchiveEntry>> read_release_archive(std::string_view tar) {
  std::vector<ArchiveEntry> entries;
  std::set<std::string> seen;
  std::size_t at = 0;
  while (true) {
    // Every header must fit whole; content that runs past the end, or a missing end marker, is
    // caught here on the following round.
    if (at + kBlock > tar.size()) {
      return fail("the release archive ends early");
    }
    const auto header = tar.substr(at, kBlock);
    // The first all-zero block ends reading, and anything after it is ignored.
    if (header.find_first_not_of('\0') == std::string_view::npos) {
      return entries;  // the end marker
    }
    if (!checksum_matches(header) || header.substr(257, 5) != "ustar") {
      return fail("the release archive is not a tar archive");
    }
    const auto size = octal(header.substr(124, 12));
    const auto mode = octal(header.substr(100, 8));
    // The size must fit in the bytes after this header, which keeps the substr below inside the
    // archive; the subtraction cannot wrap because at + kBlock was checked above.
    if (!size || !mode || *size > tar.size() - at - kBlock) {
      return fail("the release archive has a damaged entry");
    }
    std::string path = text_field(header.substr(0, 100));
    if (const auto prefix = text_field(header.substr(345, 155)); !prefix.empty()) {
      path = prefix + "/" + path;
    }
    // '0' and the older '\0' mark a regular file, '5' a folder.
    const char type = header[156];
    const bool folder = type == '5';
    // A folder written with a trailing slash is stored without it, so "a/" and "a" count as the
    // same path in seen.
    if (folder && path.ends_with('/')) {
      path.pop_back();
    }
    if (type != '0' && type != '\0' && !folder) {
      return fail("the release archive holds something other than files and folders: " + path.substr(0, 100));
    }
    if (!is_safe_archive_path(path)) {
      return fail("the release archive has a path outside its folder: " + path.substr(0, 100));
    }
    // This check also stops reading after kMaxArchiveEntries (10000) entries.
    if (!seen.insert(path).second || entries.size() >= kMaxArchiveEntries) {
      return fail("the release archive repeats " + path.substr(0, 100));
    }
    // Any execute bit in the mode, for owner, group or others, makes the entry executable.
    ArchiveEntry entry{path, folder, (*mode & 0111U) != 0, {}};
    if (!folder) {
      entry.bytes = std::string(tar.substr(at + kBlock, *size));
    }
    entries.push_back(std::move(entry));
    // Content is padded to whole blocks, so a 700-byte file takes 1024 bytes and at moves on by
    // 1536. A folder's size field is not used.
    at += kBlock + (folder ? 0 : (*size + kBlock - 1) / kBlock * kBlock);
  }
}

std::string write_release_archive(const std::vector<ArchiveEntry>& entries) {
  std::string tar;
  for (const auto& entry : entries) {
    std::string header(kBlock, '\0');
    std::string path = entry.path;
    if (path.size() > 99) {  // a long path is split into a prefix and a name at a slash
      // rfind from 154 keeps the prefix within its 155-byte field. For example, a 130-character
      // path whose last slash is at 40 splits into a 40-character prefix and an 89-character name.
      const auto slash = path.rfind('/', 154);
      if (slash == std::string::npos || path.size() - slash - 1 > 99) {
        throw std::invalid_argument("a release archive cannot hold the path " + entry.path);
      }
      std::memcpy(header.data() + 345, path.data(), slash);
      path = path.substr(slash + 1);
    }
    std::memcpy(header.data(), path.data(), path.size());
    // Folders and executables get 0755, other files 0644; owner, group and time stay zero.
    put_octal(header.data() + 100, 8, entry.folder ? 0755 : (entry.executable ? 0755 : 0644));
    put_octal(header.data() + 108, 8, 0);
    put_octal(header.data() + 116, 8, 0);
    put_octal(header.data() + 124, 12, entry.folder ? 0 : entry.bytes.size());
    put_octal(header.data() + 136, 12, 0);
    header[156] = entry.folder ? '5' : '0';
    // The magic "ustar" with its NUL, then the version "00"; the reader compares only the first
    // five bytes.
    std::memcpy(header.data() + 257, "ustar\0" "00", 8);
    // The checksum is summed with its own field as spaces, then written as six digits, a NUL and a
    // space.
    std::memset(header.data() + 148, ' ', 8);
    std::uint64_t sum = 0;
    for (const char c : header) sum += static_cast<unsigned char>(c);
    put_octal(header.data() + 148, 7, sum);
    header[155] = ' ';
    tar += header;
    if (!entry.folder) {
      tar += entry.bytes;
      // Pads to the next block: 700 bytes get 324 zeros, 1024 bytes get none.
      tar.append((kBlock - entry.bytes.size() % kBlock) % kBlock, '\0');
    }
  }
  // Two zero blocks end the archive; the reader stops at the first.
  tar.append(2 * kBlock, '\0');
  return tar;
}

}  // namespace qm
