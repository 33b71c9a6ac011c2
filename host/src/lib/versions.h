// The two kinds of version the host compares: program versions ("1.0.9", "1.1.0-beta.2") and
// content versions ("2026.12.16-3").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct ClientVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string prerelease;  // empty: a full release, which is above all of its prereleases

  // Three dot-separated numbers, optionally "-" and a prerelease of letters, digits, "." and "-".
  static std::optional<ClientVersion> parse(std::string_view text);
  std::string text() const;
};

// Negative, zero or positive like a three-way comparison.
int compare(const ClientVersion& a, const ClientVersion& b);

struct ContentVersion {
  std::string date;  // "YYYY.MM.DD"
  std::uint64_t serial = 0;

  // "YYYY.MM.DD-N", month 01–12, day 01–31, N a positive integer without a leading zero.
  static std::optional<ContentVersion> parse(std::string_view text);
  std::string text() const;
};

// By the date as text, then by the serial as a number.
int compare(const ContentVersion& a, const ContentVersion& b);

}  // namespace qm
