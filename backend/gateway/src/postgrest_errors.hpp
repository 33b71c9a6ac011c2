// PostgREST's error shape and its mapping of SQLSTATE codes to HTTP statuses. Pure.
#pragma once
#include <string>
#include <string_view>

#include "http_types.hpp"

namespace gw {

struct DbError {
  std::string code;  // SQLSTATE
  std::string message;
  std::string detail;
  std::string hint;
};

int http_status_for_sqlstate(std::string_view code, bool authenticated);
Response postgrest_error(int status, std::string_view code, std::string_view message,
                         const nlohmann::json& details = nullptr, const nlohmann::json& hint = nullptr);
Response db_error_response(const DbError& error, bool authenticated);

}  // namespace gw
