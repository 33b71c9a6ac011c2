// Who is calling: the API key check and the bearer token turned into a database role and claims.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "http_types.hpp"

namespace gw {

struct Caller {
  std::string role;       // anon, authenticated or service_role
  nlohmann::json claims;  // what request.jwt.claims carries
  [[nodiscard]] bool authenticated() const { return role != "anon"; }
  [[nodiscard]] std::string user_id() const { return claims.value("sub", ""); }
  // A token-backed identity whose token has run out (the public key never expires).
  [[nodiscard]] bool expired(std::int64_t now_seconds) const {
    auto exp = claims.find("exp");
    return exp != claims.end() && exp->is_number() && exp->get<double>() <= static_cast<double>(now_seconds);
  }
};

// A Caller, or the 401 response PostgREST (and the API gateway in front of it) would give.
std::variant<Caller, Response> identify_caller(const Request& request, const std::string& public_key,
                                               const std::string& secret, std::int64_t now_seconds);
// The same check for a bare token (the realtime socket's access_token).
std::variant<Caller, std::string> caller_from_token(const std::string& token, const std::string& public_key,
                                                    const std::string& secret, std::int64_t now_seconds);

}  // namespace gw
