// A strict parser for the absolute URLs the host must judge (links, navigations, origins).
// It accepts less than a browser does; whatever it accepts is handed on in its own serialisation,
// so the address that was checked is the address that is opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct Url {
  std::string scheme;  // lower case
  bool has_authority = false;
  bool has_userinfo = false;  // a user name or password, even an empty one ("https://@host")
  std::string host;           // normalised: see normalize_host
  std::optional<std::uint16_t> port;    // explicit and not the scheme's default
  std::string path;                     // "/" at least when there is an authority
  std::optional<std::string> query;     // without the "?"
  std::optional<std::string> fragment;  // without the "#"

  // scheme://host[:port], the web's notion of an origin (empty without an authority).
  std::string origin() const;
  // The URL without user information (it is never needed again once judged).
  std::string serialize() const;
};

std::optional<Url> parse_url(std::string_view text);

// The value of one hexadecimal digit (either case), or -1.
int hex_value(char c);

// Lower case, percent escapes decoded, international names in their ASCII (IDNA) form, one trailing
// dot removed. Nothing when the name cannot be a host.
std::optional<std::string> normalize_host(std::string_view host);

}  // namespace qm
