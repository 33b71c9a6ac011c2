/*
 * Turns a request's `apikey` and `Authorization` headers into a Caller, or into the 401 response
 * to send back. identify_caller checks the API key first, then strips the Bearer prefix and hands
 * the token to caller_from_token. That function grants anon without any verification, or verifies
 * the token and checks its role claim. Its failures come back as plain text, which identify_caller
 * turns into PostgREST-style error bodies.
 */
#include "caller.hpp"

#include "crypto.hpp"
#include "postgrest_errors.hpp"

namespace gw {

std::variant<Caller, std::string> caller_from_token(const std::string& token, const std::string& public_key,
                                                    const std::string& secret, std::int64_t now_seconds) {
  // An empty token (no Authorization header), or the public key itself sent as the bearer, yields
  // anon without verification.
  if (token.empty() || constant_time_equal(token, public_key)) {
    return Caller{"anon", nlohmann::json{{"role", "anon"}}};
  }
  auto verified = verify_token(token, secret, now_seconds);
  if (auto* error = std::get_if<TokenError>(&verified)) return std::string(token_error_text(*error));
  auto claims = std::get<nlohmann::json>(std::move(verified));
  auto role = claims.value("role", "");
  // A token without a role claim gets "" here and is rejected like any other role outside these
  // three.
  if (role != "anon" && role != "authenticated" && role != "service_role") {
    return std::string("invalid JWT: the role claim is not allowed");
  }
  return Caller{role, std::move(claims)};
}

std::variant<Caller, Response> identify_caller(const Request& request, const std::string& public_key,
                                               const std::string& secret, std::int64_t now_seconds) {
  auto apikey = request.header("apikey");
  if (apikey.empty()) {
    return json_response(401, {{"message", "No API key found in request"},
                               {"hint", "No `apikey` request header or url param was found."}});
  }
  if (!constant_time_equal(apikey, public_key)) {
    return json_response(401, {{"message", "Invalid API key"}, {"hint", "Double check your Supabase `anon` or `service_role` API key."}});
  }
  auto authorization = request.header("authorization");
  std::string token;
  if (!authorization.empty()) {
    constexpr std::string_view kBearer = "Bearer ";
    // The `<=` rejects a bare "Bearer " with nothing after it; the prefix is compared
    // case-insensitively, so "bearer abc" is accepted.
    if (authorization.size() <= kBearer.size() ||
        !std::equal(kBearer.begin(), kBearer.end(), authorization.begin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
      return postgrest_error(401, "PGRST301", "invalid JWT: the Authorization header must be a Bearer token");
    }
    token = authorization.substr(kBearer.size());
  }
  auto caller = caller_from_token(token, public_key, secret, now_seconds);
  if (auto* message = std::get_if<std::string>(&caller)) {
    // caller_from_token returns only text, so expiry is recognised by matching its message; it
    // selects PGRST303 and "JWT expired" in the header.
    bool expired = *message == token_error_text(TokenError::Expired);
    Response r = postgrest_error(401, expired ? "PGRST303" : "PGRST301", *message);
    r.headers.emplace_back("WWW-Authenticate", std::string("Bearer error=\"invalid_token\", error_description=\"") +
                                                   (expired ? "JWT expired" : "invalid JWT") + "\"");
    return r;
  }
  return std::get<Caller>(std::move(caller));
}

}  // namespace gw
