// Settings fixed at start (command line) plus the per-install secret read from the data folder.
#pragma once
#include <filesystem>
#include <string>

#include "limits.hpp"

namespace gw {

struct Config {
  std::string host = "127.0.0.1";
  unsigned short port = 54321;
  std::filesystem::path data_dir;
  std::string db_conninfo;
  std::filesystem::path content_dir;
  std::filesystem::path updates_dir;
  std::string public_key = "sb_publishable_quillowmeade_local";
  std::string jwt_secret;  // never logged
  // Development only: the page that signs in any e-mail typed into it as a provider would.
  bool stand_in_provider = false;
  // Development only: password sign-ups get a session at once instead of a confirmation mail
  // (the sign-up answer then tells whether an address has an account, as the hosted service does).
  bool autoconfirm = false;
  limits::AuthLimits auth_limits;
  [[nodiscard]] std::string origin() const { return "http://" + host + ":" + std::to_string(port); }
};

}  // namespace gw
