// Settings fixed at start (command line) plus the per-install secret read from the data folder.
#pragma once
#include <filesystem>
#include <string>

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
  [[nodiscard]] std::string origin() const { return "http://" + host + ":" + std::to_string(port); }
};

}  // namespace gw
