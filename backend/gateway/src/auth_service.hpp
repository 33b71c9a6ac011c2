// The auth endpoints the pinned client calls: anonymous and password sign-up and sign-in,
// e-mail links and codes (written to the log instead of mailed), PKCE with a local stand-in
// provider page, token refresh, user and logout.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "config.hpp"
#include "db.hpp"
#include "http_types.hpp"
#include "rate_limit.hpp"
#include "router.hpp"

namespace gw {

class AuthService {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since 1970
  AuthService(const Config& config, Pool& pool, Clock clock, RateLimiter::Clock steady = &steady_seconds);
  Response handle(RouteKind kind, const Request& request);

  // Exposed for tests: where a sign-in may send the browser back to.
  static bool allowed_redirect(const std::string& url);

 private:
  Response signup(const Request& request);
  Response token(const Request& request);
  Response user(const Request& request);
  Response update_user(const Request& request);
  Response logout(const Request& request);
  Response otp(const Request& request);
  Response verify(const Request& request);
  Response authorize_page(const Request& request);
  Response provider_submit(const Request& request);

  // Finishes a verified mail (code or link): the address's account, made now when the mail asked for it.
  Response finish_mail(PGconn* conn, const std::string& email, const std::optional<std::string>& user_id,
                       const std::optional<std::string>& pending_user, bool browser, const std::string& challenge,
                       const std::string& method, const std::string& redirect_to);
  // The mail a new sign-up gets (a confirmation link), or the notice an existing account's owner gets.
  nlohmann::json confirmation_signup(PGconn* conn, const Request& request, const std::string& email,
                                     const std::string& password_hash, const nlohmann::json& metadata);
  // Applies an e-mail change whose link was opened: the address becomes the account's sign-in address.
  Response finish_email_change(PGconn* conn, const std::string& user_id, const std::string& email, bool browser);
  // The caller of a user route: a valid token whose session and user are still on record.
  struct SignedIn {
    std::string user_id;
    std::string session_id;
  };
  std::variant<SignedIn, Response> signed_in(PGconn* conn, const Request& request);
  nlohmann::json issue_session(PGconn* conn, const std::string& user_id, const std::string& method);
  nlohmann::json access_token_claims(PGconn* conn, const std::string& user_id, const std::string& session_id,
                                     const std::string& method);

  const Config& config_;
  Pool& pool_;
  Clock clock_;
  RateLimiter signups_per_client_;
  RateLimiter signins_per_client_;
  RateLimiter signins_per_address_;
  RateLimiter mails_per_client_;
  RateLimiter mails_per_address_;
  RateLimiter verifies_per_client_;
  RateLimiter updates_per_client_;
  ConcurrencyGate password_hashing_;
};

// The auth service's error shape; the API-version header makes the client read `error_code`.
Response auth_error(int status, const std::string& error_code, const std::string& message);

}  // namespace gw
