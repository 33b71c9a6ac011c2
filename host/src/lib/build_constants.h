// Values fixed when the executable is built (product, version, origins, trusted link hosts).
#pragma once

#include <string_view>
#include <vector>

namespace qm {

struct BuildConstants {
  std::string_view product_name;
  std::string_view version;
  std::string_view bundle_identifier;
  std::string_view flavor;
  std::string_view update_channel;
  std::string_view content_user_agent;
  // Empty means the build has no such origin.
  std::string_view content_origin;
  std::string_view web_origin;
  std::string_view backend_origin;
  std::string_view update_endpoint;
  std::string_view dev_origin;
  std::vector<std::string_view> trusted_link_hosts;
  // The release channel's public key: Base64 of a minisign key file (empty: no key).
  std::string_view update_public_key;
  // The content keys, each 32 raw Ed25519 bytes in Base64.
  std::vector<std::string_view> content_trusted_keys;
  // The top-frame script that defines the page's bridge; "__QUILLOWMEADE_TOKEN__" stands for the
  // launch token.
  std::string_view bridge_script;
};

const BuildConstants& build_constants();

// The scheme and host under which the embedded files are served: quillowmeade://app/index.html.
inline constexpr std::string_view kAppScheme = "quillowmeade";
inline constexpr std::string_view kAppHost = "app";
inline constexpr std::string_view kAppOrigin = "quillowmeade://app";
inline constexpr std::string_view kStartPage = "quillowmeade://app/index.html";

}  // namespace qm
