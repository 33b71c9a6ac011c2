// Request-target parsing: path and query, percent-decoded. Pure.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

struct Target {
  std::string path;
  std::map<std::string, std::string> query;
};

// Decodes %XX escapes (and '+' as space when form_encoding); nullopt on a broken escape.
std::optional<std::string> percent_decode(std::string_view text, bool form_encoding);
std::string percent_encode(std::string_view text);
// nullopt when the target is not an origin-form path or holds broken escapes.
std::optional<Target> parse_target(std::string_view target);
std::map<std::string, std::string> parse_form(std::string_view body);

}  // namespace gw
