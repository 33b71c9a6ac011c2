#include "log.hpp"

#include <cstdio>
#include <iostream>

namespace gw {

namespace {
void hex_byte(std::string& out, unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  out += text;
}

// Length of the well-formed UTF-8 sequence at the start of s (0 when it is not one) and its code point.
std::size_t utf8_sequence(std::string_view s, char32_t& code) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
  unsigned char lead = b(0);
  if (lead >= 0xC2 && lead <= 0xDF && cont(1)) {
    code = ((lead & 0x1F) << 6) | (b(1) & 0x3F);
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF && cont(1) && cont(2)) {
    code = ((lead & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    bool overlong = code < 0x800, surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate ? 0 : 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    code = ((lead & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return code < 0x10000 || code > 0x10FFFF ? 0 : 4;
  }
  return 0;
}
}  // namespace

std::string log_escape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c < 0x7F) {
      if (c == '\\') out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: hex_byte(out, c);  // other C0 controls and DEL
      }
      ++i;
      continue;
    }
    char32_t code = 0;
    std::size_t length = utf8_sequence(value.substr(i), code);
    if (length == 0) {
      hex_byte(out, c);
      ++i;
      continue;
    }
    // C1 controls, the line and paragraph separators, and the bidirectional overrides that can
    // make a line read differently from what it holds.
    bool hidden = (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
                  (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    if (hidden) {
      char text[16];
      std::snprintf(text, sizeof text, "\\u{%04X}", static_cast<unsigned>(code));
      out += text;
    } else {
      out.append(value.substr(i, length));
    }
    i += length;
  }
  return out;
}

LogLine::~LogLine() {
  out_ << '\n';
  std::cerr << out_.str() << std::flush;
}

}  // namespace gw
