/*
 * Parses absolute URLs by splitting off the fragment, then the query, then the authority, and
 * passes the host through normalize_host. Only http, https, ws, wss and the app scheme get an
 * authority; any other scheme keeps the remainder as an opaque path. The resulting Url rebuilds
 * its origin and its serialisation from the normalised parts, and it leaves out user information.
 */
#include "policy/url.h"

#include <idn2.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>

namespace qm {
namespace {

constexpr std::array<std::pair<std::string_view, std::uint16_t>, 4> kDefaultPorts{
    {{"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}}};

// Schemes whose URLs always carry an authority (our own scheme serves the embedded files).
bool is_hierarchical(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "quillowmeade";
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  for (const auto& [name, port] : kDefaultPorts) {
    if (name == scheme) {
      return port;
    }
  }
  return std::nullopt;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A '%' needs two hex digits after it, otherwise the whole text is refused. So "a%4" fails, and
// "%41" decodes to "A".
std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) {
      return std::nullopt;
    }
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

}  // namespace

int hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  c = lower(c);
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

std::optional<std::string> normalize_host(std::string_view host) {
  if (host.empty()) {
    return std::nullopt;
  }
  // A bracketed literal skips percent decoding and IDNA; only hex digits, ':' and '.' may appear
  // between the brackets.
  if (host.front() == '[') {
    // An IPv6 literal: keep it as written, lower case, and check its characters.
    if (host.back() != ']' || host.size() < 4) {
      return std::nullopt;
    }
    std::string out;
    for (const char c : host.substr(1, host.size() - 2)) {
      const char l = lower(c);
      if (!((l >= '0' && l <= '9') || (l >= 'a' && l <= 'f') || l == ':' || l == '.')) {
        return std::nullopt;
      }
      out.push_back(l);
    }
    return "[" + out + "]";
  }
  // Decoding comes before the checks below, so an escaped forbidden character such as "%2F" is
  // still refused.
  auto decoded = percent_decode(host);
  if (!decoded || decoded->empty()) {
    return std::nullopt;
  }
  std::string name = std::move(*decoded);
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    std::transform(name.begin(), name.end(), name.begin(), lower);
  } else {
    char* converted = nullptr;
    // A name with any non-ASCII byte is converted to its IDNA ASCII form; conversion failure
    // refuses the host. The converted buffer is freed through the unique_ptr after it has been
    // copied into name.
    if (idn2_to_ascii_8z(name.c_str(), &converted, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL) !=
        IDN2_OK) {
      return std::nullopt;
    }
    const std::unique_ptr<char, decltype(&std::free)> owned(converted, &std::free);
    name = converted;
    std::transform(name.begin(), name.end(), name.begin(), lower);
  }
  if (name.ends_with('.')) {
    name.pop_back();
  }
  // One trailing dot names the same host; a second would leave an empty label behind it.
  if (name.empty() || name.starts_with('.') || name.ends_with('.') || name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  // Runs after decoding and conversion. It rejects control bytes, space, non-ASCII and URL
  // delimiters, so a host can never smuggle in a path, port or userinfo.
  constexpr std::string_view kForbidden = " #%/:<>?@[\\]^|\"'`{}";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || kForbidden.find(c) != std::string_view::npos) {
      return std::nullopt;
    }
  }
  return name;
}

std::optional<Url> parse_url(std::string_view text) {
  // Any control byte or space, including tab and newline, refuses the whole text. Bytes of 0x80
  // and above pass through to host normalisation.
  if (text.empty() || text.size() > 8192) {
    return std::nullopt;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) {
      return std::nullopt;
    }
  }
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) {
    return std::nullopt;
  }
  Url url;
  // The scheme must start with a letter and is stored in lower case, so "HTTP:" and "http:" parse
  // alike.
  for (size_t i = 0; i < colon; ++i) {
    const char c = lower(text[i]);
    const bool valid = (c >= 'a' && c <= 'z') ||
                       (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!valid) {
      return std::nullopt;
    }
    url.scheme.push_back(c);
  }
  std::string_view rest = text.substr(colon + 1);

  // Fragment and query split off first; they never hold the authority.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    // The '#' is found before the '?', so "x?a#b?c" yields query "a" and fragment "b?c".
    url.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    url.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }

  // For example "about:blank" gives scheme "about" and path "blank"; a bare "mailto:" is refused.
  if (!is_hierarchical(url.scheme)) {
    if (rest.empty()) {
      return std::nullopt;
    }
    url.path = std::string(rest);
    return url;
  }

  // A browser reads "\" as "/" in these schemes, so this parser does too.
  auto is_slash = [](char c) { return c == '/' || c == '\\'; };
  if (rest.size() < 2 || !is_slash(rest[0]) || !is_slash(rest[1])) {
    return std::nullopt;
  }
  rest = rest.substr(2);
  const auto authority_end = std::find_if(rest.begin(), rest.end(), is_slash) - rest.begin();
  // The authority ends at the first slash or backslash, so "https:\\h\p" gives host "h" and path
  // "/p".
  std::string_view authority = rest.substr(0, static_cast<size_t>(authority_end));
  std::string path(rest.substr(static_cast<size_t>(authority_end)));
  std::replace(path.begin(), path.end(), '\\', '/');
  url.path = path.empty() ? "/" : path;
  url.has_authority = true;

  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    url.has_userinfo = true;
    authority = authority.substr(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    host = authority.substr(0, close + 1);
    const auto after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        return std::nullopt;
      }
      port = after.substr(1);
    }
  } else if (const auto port_colon = authority.rfind(':'); port_colon != std::string_view::npos) {
    host = authority.substr(0, port_colon);
    port = authority.substr(port_colon + 1);
  }
  auto normalized = normalize_host(host);
  if (!normalized) {
    return std::nullopt;
  }
  url.host = std::move(*normalized);
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc() || end != port.data() + port.size() || value > 65535) {
      return std::nullopt;
    }
    // For a scheme with no default, such as the app scheme, every explicit port is kept.
    if (default_port(url.scheme) != value) {
      url.port = static_cast<std::uint16_t>(value);
    }
  }
  return url;
}

std::string Url::origin() const {
  if (!has_authority) {
    return {};
  }
  std::string out = scheme + "://" + host;
  if (port) {
    out += ":" + std::to_string(*port);
  }
  return out;
}

std::string Url::serialize() const {
  std::string out = has_authority ? origin() + path : scheme + ":" + path;
  if (query) {
    out += "?" + *query;
  }
  if (fragment) {
    out += "#" + *fragment;
  }
  return out;
}

}  // namespace qm
