/*
 * Parses and orders the two version forms: program versions of three numbers plus an optional
 * prerelease tag, and content versions of a fixed-width date plus a serial. Each parser returns
 * nothing on malformed input rather than a partial value. Each compare function returns -1, 0 or 1
 * through three_way.
 */
#include "lib/versions.h"

#include <charconv>

namespace qm {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal number of 1–18 digits (so it never overflows); leading zeros allowed only when `loose`.
std::optional<std::uint64_t> number(std::string_view text, bool loose) {
  // The 18-digit cap keeps every value below 10^18, inside uint64_t, so from_chars cannot
  // overflow. Strict mode rejects "07" but still accepts "0".
  if (text.empty() || text.size() > 18 || (!loose && text.size() > 1 && text[0] == '0')) {
    return std::nullopt;
  }
  for (const char c : text) {
    if (!is_digit(c)) {
      return std::nullopt;
    }
  }
  std::uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

template <class T>
int three_way(const T& a, const T& b) {
  // Uses only operator<, so it serves both numbers and strings.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

std::optional<ClientVersion> ClientVersion::parse(std::string_view text) {
  ClientVersion version;
  // The first dash splits off the prerelease before the numbers are read, so "1.1.0-beta.2" gives
  // "beta.2" and "1.1.0"; any later dashes stay in the prerelease.
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    version.prerelease = std::string(text.substr(dash + 1));
    text = text.substr(0, dash);
    if (version.prerelease.empty()) {
      return std::nullopt;
    }
    for (const char c : version.prerelease) {
      const bool allowed = is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '.' || c == '-';
      if (!allowed) {
        return std::nullopt;
      }
    }
  }
  std::uint64_t* parts[] = {&version.major, &version.minor, &version.patch};
  for (int i = 0; i < 3; ++i) {
    const auto dot = i < 2 ? text.find('.') : text.size();
    if (dot == std::string_view::npos) {
      return std::nullopt;
    }
    const auto value = number(text.substr(0, dot), true);
    if (!value) {
      return std::nullopt;
    }
    *parts[i] = *value;
    text = text.substr(i < 2 ? dot + 1 : dot);
  }
  return version;
}

std::string ClientVersion::text() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!prerelease.empty()) {
    out += "-" + prerelease;
  }
  return out;
}

int compare(const ClientVersion& a, const ClientVersion& b) {
  if (const int c = three_way(a.major, b.major)) return c;
  if (const int c = three_way(a.minor, b.minor)) return c;
  if (const int c = three_way(a.patch, b.patch)) return c;
  // A release ranks above any prerelease with the same numbers; two prereleases compare as byte
  // strings.
  if (a.prerelease == b.prerelease) return 0;
  if (a.prerelease.empty()) return 1;
  if (b.prerelease.empty()) return -1;
  return three_way(a.prerelease, b.prerelease);
}

std::optional<ContentVersion> ContentVersion::parse(std::string_view text) {
  // YYYY.MM.DD-N
  if (text.size() < 12 || text[4] != '.' || text[7] != '.' || text[10] != '-') {
    return std::nullopt;
  }
  const auto year = number(text.substr(0, 4), true);
  const auto month = number(text.substr(5, 2), true);
  const auto day = number(text.substr(8, 2), true);
  const auto serial = number(text.substr(11), false);
  if (!year || !month || !day || !serial || *month < 1 || *month > 12 || *day < 1 || *day > 31 ||
      *serial < 1) {
    return std::nullopt;
  }
  return ContentVersion{std::string(text.substr(0, 10)), *serial};
}

std::string ContentVersion::text() const { return date + "-" + std::to_string(serial); }

int compare(const ContentVersion& a, const ContentVersion& b) {
  // The date compares as text yet orders by time, because every field is zero-padded to a fixed
  // width.
  if (const int c = three_way(a.date, b.date)) return c;
  return three_way(a.serial, b.serial);
}

}  // namespace qm
