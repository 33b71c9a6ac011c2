/*
 * Percent-decoding and key=value parsing for request targets and form bodies. parse_target splits
 * at the first '?', decodes the path with '+' left as is, and parses the query pairs with '+' read
 * as space. parse_form parses a body the same way but returns an empty map if any escape is
 * broken. When a key repeats, the last value wins.
 */
#include "url.hpp"

namespace gw {

namespace {
// Returns -1 for anything that is not a hex digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits on '&' and skips empty pairs, as in "a=1&&b=2". A key without '=' gets an empty value. On
// the first broken escape it sets ok to false and stops, leaving the earlier pairs in out.
void parse_pairs(std::string_view text, std::map<std::string, std::string>& out, bool& ok) {
  while (!text.empty()) {
    auto amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    auto key = percent_decode(pair.substr(0, eq), true);
    auto value = percent_decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
    if (!key || !value) {
      ok = false;
      return;
    }
    out[*key] = *value;
  }
}
}  // namespace

std::optional<std::string> percent_decode(std::string_view text, bool form_encoding) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Two characters must follow '%': "%4" or a trailing "%" gives nullopt.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = hex_value(text[i + 1]);
      int lo = hex_value(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // "%2F" gives 2*16+15 = 47, '/', so a decoded path can hold slashes that were escaped.
      // "%2541" decodes once, to "%41".
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else if (c == '+' && form_encoding) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Unreserved characters pass through and every other byte becomes %XX in uppercase hex: a space
// gives "%20", never '+'.
std::string percent_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::optional<Target> parse_target(std::string_view target) {
  // Only origin-form targets are accepted; "*" or an absolute URL gives nullopt.
  if (target.empty() || target.front() != '/') return std::nullopt;
  auto question = target.find('?');
  // form_encoding is false for the path, so '+' stays literal there.
  auto path = percent_decode(target.substr(0, question), false);
  if (!path) return std::nullopt;
  Target result{*path, {}};
  if (question != std::string_view::npos) {
    bool ok = true;
    parse_pairs(target.substr(question + 1), result.query, ok);
    if (!ok) return std::nullopt;
  }
  return result;
}

// All or nothing: one broken pair empties the whole result.
std::map<std::string, std::string> parse_form(std::string_view body) {
  std::map<std::string, std::string> out;
  bool ok = true;
  parse_pairs(body, out, ok);
  if (!ok) out.clear();
  return out;
}

}  // namespace gw
