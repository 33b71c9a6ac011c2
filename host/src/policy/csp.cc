/*
 * Builds the Content Security Policy header value from a fixed, ordered list of directives. Only
 * connect-src varies, taking in the bridge sources and the build's web and backend origins. With
 * no origins and no bridge sources it reads "base-uri 'self'; connect-src 'self' blob: data:;
 * default-src 'self'; ...".
 */
#include "policy/csp.h"

#include <algorithm>
#include <vector>

namespace qm {
namespace {

// http -> ws, https -> wss; the rest of the origin stays.
std::string websocket_form(const std::string& origin) {
  if (origin.starts_with("https://")) {
    return "wss://" + origin.substr(8);
  }
  if (origin.starts_with("http://")) {
    return "ws://" + origin.substr(7);
  }
  return origin;
}

// The order is kept and a repeat is dropped at its first sight, so a web origin equal to the
// backend origin is listed once. The backend also gets its websocket form so that sockets to it
// are allowed.
std::string connect_sources(const Origins& origins, std::string_view ipc_sources) {
  std::vector<std::string> sources{"'self'"};
  if (!ipc_sources.empty()) {
    sources.emplace_back(ipc_sources);
  }
  sources.emplace_back("blob:");
  sources.emplace_back("data:");
  if (origins.web_origin) {
    sources.push_back(*origins.web_origin);
  }
  if (origins.backend_origin) {
    sources.push_back(*origins.backend_origin);
    sources.push_back(websocket_form(*origins.backend_origin));
  }
  std::string out;
  std::vector<std::string> seen;
  for (const auto& source : sources) {
    if (std::find(seen.begin(), seen.end(), source) != seen.end()) {
      continue;
    }
    seen.push_back(source);
    if (!out.empty()) {
      out += ' ';
    }
    out += source;
  }
  return out;
}

}  // namespace

std::string build_csp(const Origins& origins, std::string_view ipc_sources) {
  const std::pair<std::string_view, std::string> directives[] = {
      {"base-uri", "'self'"},
      {"connect-src", connect_sources(origins, ipc_sources)},
      {"default-src", "'self'"},
      {"font-src", "'self' data:"},
      {"form-action", "'none'"},
      {"frame-src", "'none'"},
      {"img-src", "'self' blob: data: https:"},
      {"media-src", "'self' blob: data:"},
      {"object-src", "'none'"},
      {"script-src", "'self'"},
      {"style-src", "'self' 'unsafe-inline'"},
      {"worker-src", "'none'"},
  };
  std::string csp;
  for (const auto& [name, value] : directives) {
    if (!csp.empty()) {
      csp += "; ";
    }
    csp += name;
    csp += ' ';
    csp += value;
  }
  return csp;
}

}  // namespace qm
