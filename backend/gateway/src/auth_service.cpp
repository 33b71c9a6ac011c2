#include "auth_service.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "caller.hpp"
#include "crypto.hpp"
#include "json_input.hpp"
#include "limits.hpp"
#include "log.hpp"
#include "url.hpp"

namespace gw {

namespace {

using nlohmann::json;

// The user record as the client reads it, built in SQL so every endpoint answers the same shape.
constexpr const char* kUserJson = R"SQL(
  jsonb_build_object(
    'id', u.id, 'aud', u.aud, 'role', u.role, 'email', coalesce(u.email, ''), 'phone', '',
    'email_confirmed_at', u.email_confirmed_at, 'confirmed_at', u.email_confirmed_at,
    'new_email', u.new_email, 'email_change_sent_at', u.email_change_sent_at,
    'last_sign_in_at', u.last_sign_in_at, 'app_metadata', u.raw_app_meta_data,
    'user_metadata', u.raw_user_meta_data,
    'identities', case when u.email is null then '[]'::jsonb else jsonb_build_array(jsonb_build_object(
      'identity_id', u.id, 'id', u.id, 'user_id', u.id, 'email', u.email,
      'provider', coalesce(u.raw_app_meta_data ->> 'provider', 'email'),
      'identity_data', jsonb_build_object('sub', u.id, 'email', u.email,
                                          'email_verified', u.email_confirmed_at is not null),
      'last_sign_in_at', u.last_sign_in_at, 'created_at', u.created_at, 'updated_at', u.updated_at)) end,
    'created_at', u.created_at, 'updated_at', u.updated_at, 'is_anonymous', u.is_anonymous)
)SQL";

// Only auth_error and the JSON success answers pass through here; redirects, the HTML pages,
// logout's 204, health and settings go out without the header.
Response with_api_version(Response r) {
  r.headers.emplace_back("X-Supabase-Api-Version", "2024-01-01");
  return r;
}

// An empty body counts as an empty object, so a request with no body reads every field as missing.
// Any body whose parsed value is not an object gives nullopt, which each caller turns into a 400
// bad_json.
std::optional<json> parse_body(const Request& request) {
  if (request.body.empty()) return json::object();
  auto body = read_json(request.body);
  if (!body.value.is_object()) return std::nullopt;
  return std::move(body.value);
}

// A missing field and one of another type (number, null, array) both read as the empty string, so
// callers see them the same way as an empty value.
std::string string_field(const json& body, const char* name) {
  auto it = body.find(name);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

bool valid_email(const std::string& email) {
  static const std::regex kEmail(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)");
  return email.size() <= limits::kMaxEmailLength && std::regex_match(email, kEmail);
}

// Each byte goes through std::tolower as unsigned char, avoiding undefined behaviour for bytes
// above 0x7f; ASCII letters are lowered, other bytes are left to the current locale.
std::string lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Covers the five characters that can end HTML text or a quoted attribute value; authorize_page
// runs every value it places in its markup through this.
std::string html_escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// A 303 makes the browser follow with a GET; the answer has no body, only the Location header.
Response redirect(const std::string& location) {
  Response r = empty_response(303);
  r.headers.emplace_back("Location", location);
  return r;
}

std::string append_query(const std::string& url, const std::string& pairs) {
  auto hash = url.find('#');
  std::string base = url.substr(0, hash);
  std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
  return base + (base.find('?') == std::string::npos ? "?" : "&") + pairs + fragment;
}

// A verifier outside 43 to 128 characters fails before any comparison, so a 42-character one never
// matches. "plain" in any letter case compares the verifier itself; every other method, empty
// included, compares the base64url SHA-256 of the verifier. Both comparisons use
// constant_time_equal.
bool pkce_matches(const std::string& verifier, const std::string& challenge, const std::string& method) {
  if (verifier.size() < 43 || verifier.size() > 128) return false;
  if (lower(method) == "plain") return constant_time_equal(verifier, challenge);
  return constant_time_equal(sha256_base64url(verifier), challenge);
}

// The where text is spliced into the statement, so callers pass only fixed text with $1
// placeholders and send values as parameters. The ::text cast lets scalar return the record as
// JSON text for json::parse.
std::string user_json_sql(const std::string& where) {
  return std::string("select ") + kUserJson + "::text from auth.users u where " + where;
}

// Retry-After is whole seconds and at least 1: a wait of 0.2 becomes max(1.0, 0.2) = 1.0 and then
// 1, while 2.3 rounds up to 3.
Response rate_limited(const char* error_code, const char* message, double wait_seconds) {
  Response r = auth_error(429, error_code, message);
  r.headers.emplace_back("Retry-After", std::to_string(static_cast<long long>(std::ceil(std::max(1.0, wait_seconds)))));
  return r;
}

// The wait shown is that of the limiter that refused, for the same key it refused.
Response request_limited(RateLimiter& limiter, const std::string& key) {
  return rate_limited("over_request_rate_limit", "Request rate limit reached", limiter.wait_seconds(key));
}

// Mail limiters answer with their own error code; the wait is computed as in request_limited.
Response mail_limited(RateLimiter& limiter, const std::string& key) {
  return rate_limited("over_email_send_rate_limit", "Email rate limit exceeded", limiter.wait_seconds(key));
}

Response provider_disabled() {
  return auth_error(400, "provider_disabled", "Unsupported provider: provider is not enabled");
}

// Given when the hashing gate hands out no ticket: the wait is a fixed one second rather than a
// limiter's estimate.
Response hashing_busy() {
  return rate_limited("over_request_rate_limit", "Request rate limit reached: too many sign-ins at once", 1);
}

// Metadata is stored on the user and copied into every access token, so it stays small.
std::optional<Response> refuse_metadata(const json& body, json& metadata) {
  // A missing or non-object "data" becomes an empty object, so metadata always holds an object the
  // caller can store. The bound is measured on the compact dump, the same text later written to
  // the database.
  auto it = body.find("data");
  metadata = it != body.end() && it->is_object() ? *it : json::object();
  if (metadata.dump().size() <= limits::kMaxUserMetadataBytes) return std::nullopt;
  return auth_error(422, "validation_failed",
                    "User metadata is too large: at most " + std::to_string(limits::kMaxUserMetadataBytes) + " bytes");
}

// The text form of a uuid, checked before a statement casts it (a failed cast would fail the request).
bool is_uuid(const std::string& text) {
  // Only the layout is checked: 36 characters, dashes at 8, 13, 18 and 23, hex digits of either
  // case elsewhere. "3f0c9a3e-0000-4000-8000-000000000001" passes; the same text with its first
  // dash moved fails.
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// A new password too short or too long for the account; the client shows the reasons.
std::optional<Response> refuse_password(const std::string& password) {
  // The short case takes the standard error body from auth_error, parses it back and adds a
  // weak_password object with reasons ["length"]; the long case is a plain validation error.
  if (password.size() < limits::kMinPasswordLength) {
    Response r = auth_error(422, "weak_password", "Password should be at least 6 characters.");
    auto payload = json::parse(r.body);
    payload["weak_password"] = {{"reasons", json::array({"length"})}};
    r.body = payload.dump();
    return r;
  }
  if (password.size() > limits::kMaxPasswordLength) return auth_error(422, "validation_failed", "Password is too long");
  return std::nullopt;
}

// What the browser shows once an e-mail change link is opened: the game reads the change itself
// ("I confirmed"), so the page hands over no session.
Response email_changed_page() {
  // The policy blocks everything but inline styles, so the page runs no script and loads nothing
  // from elsewhere.
  Response r;
  r.content_type = "text/html; charset=utf-8";
  r.headers.emplace_back("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
  r.body = R"(<!doctype html><html lang="th"><head><meta charset="utf-8"><title>Quillowmeade</title>
<style>body{font-family:sans-serif;max-width:30rem;margin:3rem auto;padding:0 1rem;line-height:1.5}</style></head><body>
<h1>ยืนยันอีเมลแล้ว · E-mail confirmed</h1>
<p>กลับไปที่เกมแล้วกด <b>ยืนยันแล้ว</b> ความคืบหน้าของคุณจะผูกกับอีเมลนี้</p>
<p>Go back to the game and press <b>I confirmed</b>: your progress is now saved to this e-mail.</p>
</body></html>)";
  return r;
}

// What an unknown address is checked against, so a wrong e-mail costs what a wrong password costs.
const std::string& dummy_password_hash() {
  // Built once, on the first call, from a random password, and C++ makes that static
  // initialisation happen once even across threads; value_or keeps it a string should hashing
  // fail.
  static const std::string hash = hash_password(random_token(16)).value_or("");
  return hash;
}

// The answer to a sign-up that waits for its confirmation mail: the same for a new address and for
// one that already has an account, so the answer does not tell them apart.
json unconfirmed_user(const std::string& id, const std::string& email, const json& metadata, const std::string& now) {
  // The id and timestamp come from confirmation_signup's query. The fields follow kUserJson's
  // shape for an unconfirmed user, with email_verified false and no confirmation time, plus
  // confirmation_sent_at.
  json identity = {{"identity_id", id}, {"id", id}, {"user_id", id}, {"email", email}, {"provider", "email"},
                   {"identity_data", {{"sub", id}, {"email", email}, {"email_verified", false}}},
                   {"last_sign_in_at", now}, {"created_at", now}, {"updated_at", now}};
  return {{"id", id}, {"aud", "authenticated"}, {"role", "authenticated"}, {"email", email}, {"phone", ""},
          {"confirmation_sent_at", now}, {"app_metadata", {{"provider", "email"}, {"providers", json::array({"email"})}}},
          {"user_metadata", metadata}, {"identities", json::array({identity})}, {"created_at", now},
          {"updated_at", now}, {"is_anonymous", false}};
}

}  // namespace

// Every limiter gets its allowance from config.auth_limits and shares the one steady clock; clock_
// gives the time written into tokens. The hashing gate is sized by a slot count and a queue length
// from limits.
AuthService::AuthService(const Config& config, Pool& pool, Clock clock, RateLimiter::Clock steady)
    : config_(config),
      pool_(pool),
      clock_(std::move(clock)),
      signups_per_client_(config.auth_limits.signups_per_client, steady),
      signins_per_client_(config.auth_limits.signins_per_client, steady),
      signins_per_address_(config.auth_limits.signins_per_address, steady),
      mails_per_client_(config.auth_limits.mails_per_client, steady),
      mails_per_address_(config.auth_limits.mails_per_address, steady),
      verifies_per_client_(config.auth_limits.verifies_per_client, steady),
      updates_per_client_(config.auth_limits.updates_per_client, steady),
      password_hashing_(limits::kPasswordHashSlots, limits::kPasswordHashQueue) {}

// The body repeats the HTTP status as "code" beside error_code and msg, and gets the API version
// header.
Response auth_error(int status, const std::string& error_code, const std::string& message) {
  return with_api_version(json_response(status, {{"code", status}, {"error_code", error_code}, {"msg", message}}));
}

bool AuthService::allowed_redirect(const std::string& url) {
  // Only loopback pages: the desktop host's sign-in listener and local test pages.
  static const std::regex kLoopback(R"(^http://(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?(/[^\s]*)?$)");
  // std::regex recurses once per character: a long text would overflow the stack.
  return url.size() <= limits::kMaxRedirectLength && std::regex_match(url, kLoopback);
}

// The claims are filled from the same SQL record the answers carry, so email, metadata and
// is_anonymous in the token match what the client is shown. exp is now plus the lifetime count:
// with now 1000 and a count of 3600, exp is 4600. The caller's method lands in amr: anonymous,
// password, pkce, otp or token_refresh. The dereference expects the user row to exist, which every
// caller has ensured.
json AuthService::access_token_claims(PGconn* conn, const std::string& user_id, const std::string& session_id,
                                      const std::string& method) {
  auto user = json::parse(*scalar(exec(conn, user_json_sql("u.id = $1::uuid"), {user_id})));
  auto now = clock_();
  return json{{"aud", "authenticated"},
              {"exp", now + limits::kAccessTokenLifetime.count()},
              {"iat", now},
              {"iss", config_.origin() + "/auth/v1"},
              {"sub", user_id},
              {"email", user["email"]},
              {"phone", ""},
              {"app_metadata", user["app_metadata"]},
              {"user_metadata", user["user_metadata"]},
              {"role", "authenticated"},
              {"aal", "aal1"},
              {"amr", json::array({{{"method", method}, {"timestamp", now}}})},
              {"session_id", session_id},
              {"is_anonymous", user["is_anonymous"]}};
}

// The session row comes first for its id. The refresh token is stored only as its SHA-256 hex and
// appears in plain text only in this answer. last_sign_in_at is set before the record is read, so
// the returned user already shows this sign-in. All statements run in the caller's transaction.
json AuthService::issue_session(PGconn* conn, const std::string& user_id, const std::string& method) {
  auto session_id = *scalar(exec(conn, "insert into auth.sessions (user_id) values ($1::uuid) returning id", {user_id}));
  auto refresh = random_token(32);
  exec(conn, "insert into auth.refresh_tokens (token_hash, session_id, user_id) values ($1, $2::uuid, $3::uuid)",
       {sha256_hex(refresh), session_id, user_id});
  exec(conn, "update auth.users set last_sign_in_at = now() where id = $1::uuid", {user_id});
  auto claims = access_token_claims(conn, user_id, session_id, method);
  auto user = json::parse(*scalar(exec(conn, user_json_sql("u.id = $1::uuid"), {user_id})));
  return json{{"access_token", sign_token(claims, config_.jwt_secret)},
              {"token_type", "bearer"},
              {"expires_in", limits::kAccessTokenLifetime.count()},
              {"expires_at", claims["exp"]},
              {"refresh_token", refresh},
              {"user", user}};
}

// Health and settings are answered without a database connection; settings always reports e-mail
// and anonymous sign-in as on, the two providers as stand_in_provider says, and mailer_autoconfirm
// from the config. Any other kind is a 404.
Response AuthService::handle(RouteKind kind, const Request& request) {
  switch (kind) {
    case RouteKind::AuthHealth:
      return json_response(200, {{"version", "local"}, {"name", "GoTrue"}, {"description", "local auth stand-in"}});
    case RouteKind::AuthSettings:
      return json_response(200, {{"external", {{"email", true}, {"anonymous_users", true},
                                              {"google", config_.stand_in_provider},
                                              {"facebook", config_.stand_in_provider}}},
                                 {"disable_signup", false},
                                 {"mailer_autoconfirm", config_.autoconfirm},
                                 {"phone_autoconfirm", false}});
    case RouteKind::AuthSignup: return signup(request);
    case RouteKind::AuthToken: return token(request);
    case RouteKind::AuthUser: return user(request);
    case RouteKind::AuthUserUpdate: return update_user(request);
    case RouteKind::AuthLogout: return logout(request);
    case RouteKind::AuthOtp: return otp(request);
    case RouteKind::AuthVerify: return verify(request);
    case RouteKind::AuthAuthorize: return authorize_page(request);
    case RouteKind::AuthProviderSubmit: return provider_submit(request);
    default: return auth_error(404, "not_found", "no such auth endpoint");
  }
}

// Body, metadata and the client's sign-up allowance are checked in that order, so a malformed
// request spends no allowance. Empty e-mail and password together mean an anonymous sign-in;
// otherwise the address and password are validated and hashed, and the account is either made at
// once (autoconfirm) or left to its confirmation link.
Response AuthService::signup(const Request& request) {
  auto body = parse_body(request);
  if (!body) return auth_error(400, "bad_json", "the request body must be a JSON object");
  auto email = lower(string_field(*body, "email"));
  auto password = string_field(*body, "password");
  json metadata;
  if (auto refused = refuse_metadata(*body, metadata)) return *refused;
  if (!signups_per_client_.take(request.client)) return request_limited(signups_per_client_, request.client);

  // Both must be empty: an empty e-mail with a password falls through to valid_email and is
  // refused there.
  if (email.empty() && password.empty()) {
    // Anonymous sign-in: a real user row without e-mail, marked anonymous.
    auto lease = pool_.acquire();
    PGconn* conn = lease.get();
    Transaction tx(conn);
    // The row has no e-mail and no password; its app metadata names the anonymous provider, and
    // the caller's metadata goes in as a parameter.
    auto id = *scalar(exec(conn,
                           "insert into auth.users (is_anonymous, raw_app_meta_data, raw_user_meta_data) "
                           "values (true, '{\"provider\":\"anonymous\",\"providers\":[\"anonymous\"]}', $1::jsonb) "
                           "returning id",
                           {metadata.dump()}));
    auto session = issue_session(conn, id, "anonymous");
    tx.commit();
    return with_api_version(json_response(200, session));
  }
  if (!valid_email(email)) return auth_error(400, "validation_failed", "Unable to validate email address: invalid format");
  if (auto refused = refuse_password(password)) return *refused;
  std::optional<std::string> hash;
  {
    auto ticket = password_hashing_.enter();
    if (!ticket) return hashing_busy();
    hash = hash_password(password);
  }
  if (!hash) return auth_error(500, "unexpected_failure", "could not hash the password");
  auto lease = pool_.acquire();
  PGconn* conn = lease.get();
  // The client allowance is spent before the address's, so a client over its limit spends nothing
  // of the address's allowance.
  if (!config_.autoconfirm) {
    if (!mails_per_client_.take(request.client)) return mail_limited(mails_per_client_, request.client);
    if (!mails_per_address_.take(email)) return mail_limited(mails_per_address_, email);
    Transaction tx(conn);
    auto answer = confirmation_signup(conn, request, email, *hash, metadata);
    tx.commit();
    return with_api_version(json_response(200, answer));
  }
  Transaction tx(conn);
  // Checked inside the transaction and without regard to letter case. The early return leaves the
  // transaction without a commit, and the new hash is never stored.
  auto existing = scalar(exec(conn, "select id from auth.users where lower(email) = $1", {email}));
  if (existing) return auth_error(422, "user_already_exists", "User already registered");
  auto id = *scalar(exec(conn,
                         "insert into auth.users (email, encrypted_password, email_confirmed_at, raw_app_meta_data, "
                         "raw_user_meta_data) values ($1, $2, now(), "
                         "'{\"provider\":\"email\",\"providers\":[\"email\"]}', $3::jsonb) returning id",
                         {email, *hash, metadata.dump()}));
  auto session = issue_session(conn, id, "password");
  tx.commit();
  return with_api_version(json_response(200, session));
}

// One query gives a fresh uuid, the current UTC time in ISO form with microseconds, and whether a
// confirmed account already holds the address; an unconfirmed row does not count as holding it.
json AuthService::confirmation_signup(PGconn* conn, const Request& request, const std::string& email,
                                      const std::string& password_hash, const json& metadata) {
  // The account is made when the link is opened, so an unconfirmed sign-up never holds the address.
  auto row = exec(conn,
                  "select gen_random_uuid()::text, to_char(now() at time zone 'utc', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"'), "
                  "exists (select 1 from auth.users where lower(email) = $1 and email_confirmed_at is not null)",
                  {email});
  std::string id = PQgetvalue(row.get(), 0, 0);
  std::string now = PQgetvalue(row.get(), 0, 1);
  bool exists = std::string(PQgetvalue(row.get(), 0, 2)) == "t";
  // No token is stored in this case: the owner is only told by the logged notice, and the caller
  // gets the same answer shape, with a fresh random id, as a new sign-up.
  if (exists) {
    log_line() << "[auth] sign-up notice for " << email
               << ": this address already has an account; sign in, or ask for a sign-in link";
    return unconfirmed_user(id, email, metadata, now);
  }
  // Parsed again for the PKCE fields; signup has already refused a body that is not an object.
  auto body = parse_body(request).value_or(json::object());
  auto link_token = random_token(24);
  json pending = {{"id", id}, {"encrypted_password", password_hash}, {"user_metadata", metadata}};
  // Every earlier token for the address goes, then the sign-up row is inserted or, when a racing
  // request inserted first, overwritten with a reset attempt count. pending_user holds the id,
  // password hash and metadata that finish_mail uses to create the account when the link is
  // opened.
  exec(conn, "delete from auth.one_time_tokens where email = $1", {email});
  exec(conn,
       "insert into auth.one_time_tokens (token_hash, kind, email, code_challenge, code_challenge_method, pending_user) "
       "values ($1, 'signup', $2, nullif($3, ''), nullif($4, ''), $5::jsonb) "
       "on conflict (email, kind) do update set token_hash = excluded.token_hash, user_id = excluded.user_id, "
       "code_challenge = excluded.code_challenge, code_challenge_method = excluded.code_challenge_method, "
       "pending_user = excluded.pending_user, attempts = 0, created_at = now()",
       {sha256_hex(link_token), email, string_field(body, "code_challenge"), string_field(body, "code_challenge_method"),
        pending.dump()});
  // The link carries the raw token while the database holds only its hash. redirect_to is copied
  // into the link unchecked here; verify tests it against allowed_redirect when the link is
  // opened.
  std::string link = config_.origin() + "/auth/v1/verify?token=" + percent_encode(link_token) + "&type=signup";
  auto redirect_to = request.param("redirect_to");
  if (!redirect_to.empty()) link += "&redirect_to=" + percent_encode(redirect_to);
  log_line() << "[auth] confirmation mail for " << email << ": link " << link;
  return unconfirmed_user(id, email, metadata, now);
}

// grant_type comes from the query, but every grant needs a body that parses as an object. The
// connection is taken before the grant is known, so an unsupported grant also holds one briefly.
Response AuthService::token(const Request& request) {
  auto grant = request.param("grant_type");
  auto body = parse_body(request);
  if (!body) return auth_error(400, "bad_json", "the request body must be a JSON object");
  auto lease = pool_.acquire();
  PGconn* conn = lease.get();

  if (grant == "password") {
    auto email = lower(string_field(*body, "email"));
    auto password = string_field(*body, "password");
    // Both allowances are spent before the lookup, so a wrong password costs the same as a right
    // one; the address key is the lowercased e-mail, empty included.
    if (!signins_per_client_.take(request.client)) return request_limited(signins_per_client_, request.client);
    if (!signins_per_address_.take(email)) return request_limited(signins_per_address_, email);
    auto row = exec(conn, "select id::text, encrypted_password from auth.users where lower(email) = $1", {email});
    // Known means exactly one row with a stored password; anonymous and provider accounts have
    // none and count as unknown.
    bool known = PQntuples(row.get()) == 1 && !PQgetisnull(row.get(), 0, 1);
    bool ok = false;
    {
      auto ticket = password_hashing_.enter();
      if (!ticket) return hashing_busy();
      // An unknown address runs the same hash as a known one: the answer time does not tell them apart.
      ok = check_password(known ? PQgetvalue(row.get(), 0, 1) : dummy_password_hash(), password) && known;
    }
    // An unknown address and a wrong password get the same answer.
    if (!ok) return auth_error(400, "invalid_credentials", "Invalid login credentials");
    Transaction tx(conn);
    // The id comes from the row read before hashing; the session is issued in its own transaction.
    auto session = issue_session(conn, PQgetvalue(row.get(), 0, 0), "password");
    tx.commit();
    return with_api_version(json_response(200, session));
  }
  // The refresh token is looked up by hash, and for update locks its row, so two refreshes with
  // the same token run one after the other and the second sees revoked = t.
  if (grant == "refresh_token") {
    auto refresh = string_field(*body, "refresh_token");
    if (refresh.empty()) return auth_error(400, "validation_failed", "refresh_token is required");
    Transaction tx(conn);
    auto row = exec(conn,
                    "select session_id::text, user_id::text, revoked from auth.refresh_tokens "
                    "where token_hash = $1 for update",
                    {sha256_hex(refresh)});
    if (PQntuples(row.get()) != 1) return auth_error(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
    std::string session_id = PQgetvalue(row.get(), 0, 0);
    std::string user_id = PQgetvalue(row.get(), 0, 1);
    // The commit keeps the session deletion even though the request itself is refused.
    if (std::string(PQgetvalue(row.get(), 0, 2)) == "t") {
      // A spent token shown again means two holders (one of them a thief): end the whole session.
      exec(conn, "delete from auth.sessions where id = $1::uuid", {session_id});
      tx.commit();
      return auth_error(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
    }
    // Rotation: the old row is kept as revoked rather than deleted, which is what lets a second
    // use be recognised, and the new token joins the same session.
    exec(conn, "update auth.refresh_tokens set revoked = true where token_hash = $1", {sha256_hex(refresh)});
    auto next = random_token(32);
    exec(conn, "insert into auth.refresh_tokens (token_hash, session_id, user_id) values ($1, $2::uuid, $3::uuid)",
         {sha256_hex(next), session_id, user_id});
    exec(conn, "update auth.sessions set refreshed_at = now() where id = $1::uuid", {session_id});
    auto claims = access_token_claims(conn, user_id, session_id, "token_refresh");
    // Built like issue_session's answer, but the session stays the same and last_sign_in_at is
    // untouched.
    auto user = json::parse(*scalar(exec(conn, user_json_sql("u.id = $1::uuid"), {user_id})));
    tx.commit();
    return with_api_version(json_response(200, {{"access_token", sign_token(claims, config_.jwt_secret)},
                                                {"token_type", "bearer"},
                                                {"expires_in", limits::kAccessTokenLifetime.count()},
                                                {"expires_at", claims["exp"]},
                                                {"refresh_token", next},
                                                {"user", user}}));
  }
  // The flow_state row holds the user, the PKCE challenge and its method, written by finish_mail
  // or provider_submit.
  if (grant == "pkce") {
    auto code = string_field(*body, "auth_code");
    auto verifier = string_field(*body, "code_verifier");
    if (code.empty() || verifier.empty()) return auth_error(400, "validation_failed", "auth_code and code_verifier are required");
    Transaction tx(conn);
    // A code is taken once, whether or not the verifier matches.
    auto row = exec(conn,
                    "delete from auth.flow_state where code_hash = $1 returning user_id::text, code_challenge, "
                    "code_challenge_method, created_at > now() - make_interval(mins => $2::int)",
                    {sha256_hex(code), std::to_string(limits::kAuthCodeLifetime.count())});
    // No row was deleted, so nothing needs committing.
    if (PQntuples(row.get()) != 1) {
      return auth_error(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
    }
    // Column 3 is the SQL freshness test, "t" or "f". The commit keeps the code deleted, so an
    // expired code cannot be tried again.
    if (std::string(PQgetvalue(row.get(), 0, 3)) != "t") {
      tx.commit();
      return auth_error(400, "flow_state_expired", "invalid flow state, flow state has expired");
    }
    // The commit again keeps the code spent, so each code gets exactly one verifier attempt.
    if (!pkce_matches(verifier, PQgetvalue(row.get(), 0, 1), PQgetvalue(row.get(), 0, 2))) {
      tx.commit();
      return auth_error(400, "bad_code_verifier", "code challenge does not match previously saved code verifier");
    }
    auto session = issue_session(conn, PQgetvalue(row.get(), 0, 0), "pkce");
    tx.commit();
    return with_api_version(json_response(200, session));
  }
  return auth_error(400, "unsupported_grant_type", "unsupported grant_type");
}

// The token must follow an exact, case-sensitive "Bearer " prefix; any other header gives an empty
// token, which caller_from_token then judges. The claims must carry session_id and sub as strings
// in uuid form before any statement casts them. Two separate queries give the two different
// refusals: a session that no longer exists, and a session that belongs to another user.
std::variant<AuthService::SignedIn, Response> AuthService::signed_in(PGconn* conn, const Request& request) {
  auto authorization = request.header("authorization");
  std::string token = authorization.rfind("Bearer ", 0) == 0 ? authorization.substr(7) : "";
  auto caller = caller_from_token(token, "", config_.jwt_secret, clock_());
  if (auto* message = std::get_if<std::string>(&caller)) {
    return auth_error(403, "bad_jwt", "invalid JWT: unable to parse or verify signature, " + *message);
  }
  auto& claims = std::get<Caller>(caller).claims;
  auto session_it = claims.find("session_id");
  auto sub_it = claims.find("sub");
  if (session_it == claims.end() || !session_it->is_string() || sub_it == claims.end() || !sub_it->is_string()) {
    return auth_error(403, "bad_jwt", "the token does not belong to a signed-in user");
  }
  const auto& session_id = session_it->get<std::string>();
  const auto& user_id = sub_it->get<std::string>();
  if (!is_uuid(session_id) || !is_uuid(user_id)) return auth_error(403, "bad_jwt", "the token does not belong to a signed-in user");
  if (!scalar(exec(conn, "select 1 from auth.sessions where id = $1::uuid", {session_id}))) {
    return auth_error(403, "session_not_found", "Session from session_id claim in JWT does not exist");
  }
  if (!scalar(exec(conn, "select 1 from auth.sessions where id = $1::uuid and user_id = $2::uuid", {session_id, user_id}))) {
    return auth_error(403, "user_not_found", "User from sub claim in JWT does not exist");
  }
  return SignedIn{user_id, session_id};
}

// The dereference relies on signed_in having found a session row for this user id.
Response AuthService::user(const Request& request) {
  auto lease = pool_.acquire();
  auto caller = signed_in(lease.get(), request);
  if (auto* refused = std::get_if<Response>(&caller)) return *refused;
  auto user = scalar(exec(lease.get(), user_json_sql("u.id = $1::uuid"), {std::get<SignedIn>(caller).user_id}));
  return with_api_version(json_response(200, json::parse(*user)));
}

// The client allowance is spent first, so even refused updates count against it. present treats an
// explicit null the same as a missing field.
Response AuthService::update_user(const Request& request) {
  if (!updates_per_client_.take(request.client)) return request_limited(updates_per_client_, request.client);
  auto body = parse_body(request);
  if (!body) return auth_error(400, "bad_json", "the request body must be a JSON object");
  auto present = [&](const char* name) {
    auto it = body->find(name);
    return it != body->end() && !it->is_null();
  };
  // Everything is checked before anything changes: one refused field leaves the account as it was.
  std::optional<std::string> email;
  std::optional<std::string> password;
  if (present("email")) {
    if (!(*body)["email"].is_string()) return auth_error(400, "validation_failed", "email must be a string");
    email = lower((*body)["email"].get<std::string>());
    if (!valid_email(*email)) return auth_error(400, "validation_failed", "Unable to validate email address: invalid format");
  }
  if (present("password")) {
    if (!(*body)["password"].is_string()) return auth_error(400, "validation_failed", "password must be a string");
    password = (*body)["password"].get<std::string>();
    if (auto refused = refuse_password(*password)) return *refused;
  }
  if (present("data") && !(*body)["data"].is_object()) return auth_error(400, "validation_failed", "data must be an object");

  auto lease = pool_.acquire();
  PGconn* conn = lease.get();
  auto caller = signed_in(conn, request);
  if (auto* refused = std::get_if<Response>(&caller)) return *refused;
  const auto& [user_id, session_id] = std::get<SignedIn>(caller);
  auto current = exec(conn,
                      "select coalesce(email, ''), email_confirmed_at is not null, raw_user_meta_data::text "
                      "from auth.users where id = $1::uuid",
                      {user_id});
  const Response gone = auth_error(403, "user_not_found", "User from sub claim in JWT does not exist");
  if (PQntuples(current.get()) != 1) return gone;
  std::string current_email = PQgetvalue(current.get(), 0, 0);
  bool confirmed = std::string(PQgetvalue(current.get(), 0, 1)) == "t";
  if (email && *email == lower(current_email)) email.reset();

  // Keys are merged into what is stored; a null removes its key. Checked now, and again on the locked
  // row (another update may have added keys meanwhile).
  auto merged_metadata = [&](const char* stored) -> std::variant<json, Response> {
    auto merged = json::parse(stored);
    for (const auto& [key, value] : (*body)["data"].items()) {
      if (value.is_null()) merged.erase(key);
      else merged[key] = value;
    }
    if (merged.dump().size() <= limits::kMaxUserMetadataBytes) return merged;
    return auth_error(422, "validation_failed",
                      "User metadata is too large: at most " + std::to_string(limits::kMaxUserMetadataBytes) + " bytes");
  };
  if (present("data")) {
    // This first merge, on the unlocked row, refuses oversized metadata before any hashing or mail
    // allowance is spent; its result is not stored.
    if (auto merged = merged_metadata(PQgetvalue(current.get(), 0, 2)); std::holds_alternative<Response>(merged)) {
      return std::get<Response>(merged);
    }
  }
  std::optional<std::string> hash;
  if (password) {
    // A guest's password would sign in to nothing: the account needs its confirmed address first.
    if (!confirmed) return auth_error(422, "email_not_confirmed", "Confirm an e-mail address before setting a password");
    // The ticket lives only in this block, so the hashing place is given back before the
    // transaction starts.
    auto ticket = password_hashing_.enter();
    if (!ticket) return hashing_busy();
    hash = hash_password(*password);
    if (!hash) return auth_error(500, "unexpected_failure", "could not hash the password");
  }
  // Mail allowances are spent only once every other check has passed.
  if (email) {
    if (!mails_per_client_.take(request.client)) return mail_limited(mails_per_client_, request.client);
    if (!mails_per_address_.take(*email)) return mail_limited(mails_per_address_, *email);
  }

  Transaction tx(conn);
  // The row is locked and the metadata merged again on what is stored now, so keys added by
  // another update in the meantime are counted against the bound.
  auto stored = exec(conn, "select raw_user_meta_data::text from auth.users where id = $1::uuid for update", {user_id});
  if (PQntuples(stored.get()) != 1) return gone;
  if (present("data")) {
    auto merged = merged_metadata(PQgetvalue(stored.get(), 0, 0));
    if (auto* refused = std::get_if<Response>(&merged)) return *refused;
    exec(conn, "update auth.users set raw_user_meta_data = $2::jsonb, updated_at = now() where id = $1::uuid",
         {user_id, std::get<json>(merged).dump()});
  }
  if (hash) {
    // A new password ends every other session: whoever held one with the old password is signed out.
    exec(conn, "update auth.users set encrypted_password = $2, updated_at = now() where id = $1::uuid", {user_id, *hash});
    // The caller's own session, from its token, survives.
    exec(conn, "delete from auth.sessions where user_id = $1::uuid and id <> $2::uuid", {user_id, session_id});
  }
  std::string link;
  bool taken = false;
  // Old change tokens go whether or not the address is taken, and new_email is set in both cases,
  // so the returned user looks the same; only the link is withheld when the address has another
  // owner.
  if (email) {
    // The answer is alike whether or not the address has an account: only its owner is told.
    taken = scalar(exec(conn, "select 1 from auth.users where lower(email) = $1 and id <> $2::uuid", {*email, user_id}))
                .has_value();
    // One pending change per account, and one live change link per address.
    exec(conn, "delete from auth.one_time_tokens where kind = 'email_change' and (user_id = $1::uuid or email = $2)",
         {user_id, *email});
    if (!taken) {
      auto link_token = random_token(24);
      exec(conn, "insert into auth.one_time_tokens (token_hash, user_id, kind, email) values ($1, $2::uuid, 'email_change', $3)",
           {sha256_hex(link_token), user_id, *email});
      link = config_.origin() + "/auth/v1/verify?token=" + percent_encode(link_token) + "&type=email_change";
    }
    exec(conn, "update auth.users set new_email = $2, email_change_sent_at = now(), updated_at = now() where id = $1::uuid",
         {user_id, *email});
  }
  // The record is read inside the transaction, after every change, so the answer shows the new
  // metadata and the pending new_email.
  auto user = json::parse(*scalar(exec(conn, user_json_sql("u.id = $1::uuid"), {user_id})));
  tx.commit();
  // Notices are logged only after the commit. The new address gets either the link or the taken
  // notice, and the old address hears of the move only when it was confirmed.
  if (email && taken) {
    log_line() << "[auth] e-mail change notice for " << *email
               << ": another account asked to move to this address, which already has an account; nothing changes";
  } else if (email) {
    log_line() << "[auth] e-mail change mail for " << *email << ": link " << link;
  }
  if (email && confirmed) {
    log_line() << "[auth] e-mail change notice for " << lower(current_email) << ": this account asked to move to "
               << *email << "; the address changes once that mail is answered";
  }
  if (hash) {
    log_line() << "[auth] password notice for " << lower(current_email)
               << ": the password of this account was changed and its other sessions were signed out";
  }
  return with_api_version(json_response(200, user));
}

// Called from verify inside its transaction. The user row is locked and its pending new_email must
// still equal the mailed address; the address must have no other owner. Then the address becomes
// the account's confirmed e-mail, and the app metadata case either replaces an anonymous account's
// providers with ["email"], keeps a list that already holds "email", or appends it, so ["google"]
// becomes ["google","email"].
Response AuthService::finish_email_change(PGconn* conn, const std::string& user_id, const std::string& email,
                                          bool browser) {
  // Every mail sent to this address is spent, whichever form was used.
  exec(conn, "delete from auth.one_time_tokens where email = $1", {email});
  auto row = exec(conn, "select coalesce(new_email, '') from auth.users where id = $1::uuid for update", {user_id});
  // The account asked for another address since, or the address found an owner meanwhile.
  if (PQntuples(row.get()) != 1 || PQgetvalue(row.get(), 0, 0) != email) {
    return auth_error(403, "otp_expired", "Token has expired or is invalid");
  }
  // The pending change is cleared before refusing; verify commits afterwards, so the clearing and
  // the token deletion are kept.
  if (scalar(exec(conn, "select 1 from auth.users where lower(email) = $1 and id <> $2::uuid", {email, user_id}))) {
    exec(conn, "update auth.users set new_email = null, email_change_sent_at = null where id = $1::uuid", {user_id});
    return auth_error(422, "email_exists", "A user with this email address has already been registered");
  }
  // A guest becomes an e-mail account; an account of a provider also signs in by e-mail from now on.
  exec(conn,
       "update auth.users set email = $2, email_confirmed_at = now(), new_email = null, email_change_sent_at = null, "
       "raw_app_meta_data = case when is_anonymous "
       "  then '{\"provider\":\"email\",\"providers\":[\"email\"]}'::jsonb "
       "  when coalesce(raw_app_meta_data -> 'providers', '[]') ? 'email' then raw_app_meta_data "
       "  else jsonb_set(raw_app_meta_data, '{providers}', coalesce(raw_app_meta_data -> 'providers', '[]') || '[\"email\"]') end, "
       "is_anonymous = false, updated_at = now() where id = $1::uuid",
       {user_id, email});
  // A browser that opened the link gets the page; an API call gets the updated user.
  if (browser) return email_changed_page();
  auto user = json::parse(*scalar(exec(conn, user_json_sql("u.id = $1::uuid"), {user_id})));
  return with_api_version(json_response(200, {{"user", user}}));
}

// Unlike signed_in, a bad token is a 401 and the session is not looked up first. scope "local"
// ends this session, "others" every other session of the user, and any other value, missing
// included, every session of the user.
Response AuthService::logout(const Request& request) {
  auto authorization = request.header("authorization");
  std::string token = authorization.rfind("Bearer ", 0) == 0 ? authorization.substr(7) : "";
  auto caller = caller_from_token(token, "", config_.jwt_secret, clock_());
  if (auto* message = std::get_if<std::string>(&caller)) return auth_error(401, "bad_jwt", *message);
  auto& claims = std::get<Caller>(caller).claims;
  auto scope = request.param("scope");
  auto lease = pool_.acquire();
  std::string session_id = claims.value("session_id", "");
  std::string user_id = claims.value("sub", "");
  if (session_id.empty() || user_id.empty()) return auth_error(401, "bad_jwt", "the token does not belong to a session");
  if (scope == "local") {
    exec(lease.get(), "delete from auth.sessions where id = $1::uuid", {session_id});
  } else if (scope == "others") {
    exec(lease.get(), "delete from auth.sessions where user_id = $1::uuid and id <> $2::uuid", {user_id, session_id});
  } else {
    exec(lease.get(), "delete from auth.sessions where user_id = $1::uuid", {user_id});
  }
  return empty_response(204);
}

// A mailed sign-in: a six-digit code and a link are stored for the address, hashed, and both are
// logged. With no account, the request goes on only when create_user is the boolean true, and the
// account waits in pending_user until verify. The client allowance is spent before the lookup, the
// address allowance only after it, so an otp_disabled refusal spends nothing of the address's.
Response AuthService::otp(const Request& request) {
  auto body = parse_body(request);
  if (!body) return auth_error(400, "bad_json", "the request body must be a JSON object");
  auto email = lower(string_field(*body, "email"));
  if (!valid_email(email)) return auth_error(400, "validation_failed", "Unable to validate email address: invalid format");
  // An account is made only when the caller asks for one, and only once the mail is answered.
  auto create_it = body->find("create_user");
  // Comparing the json with true matches only the boolean: "true" as a string or 1 does not count.
  bool create = create_it != body->end() && *create_it == true;
  auto challenge = string_field(*body, "code_challenge");
  auto method = string_field(*body, "code_challenge_method");
  auto redirect_to = request.param("redirect_to");
  if (!mails_per_client_.take(request.client)) return mail_limited(mails_per_client_, request.client);
  auto lease = pool_.acquire();
  PGconn* conn = lease.get();
  Transaction tx(conn);
  auto id = scalar(exec(conn, "select id::text from auth.users where lower(email) = $1", {email}));
  if (!id && !create) return auth_error(422, "otp_disabled", "Signups not allowed for otp");
  if (!mails_per_address_.take(email)) return mail_limited(mails_per_address_, email);
  std::optional<std::string> pending;
  // The pending account gets a fresh uuid and empty metadata, and no password.
  if (!id) pending = json{{"id", *scalar(exec(conn, "select gen_random_uuid()::text"))}, {"user_metadata", json::object()}}.dump();
  // One live mail per address: a new request replaces the code and the link sent before (a request
  // racing this one replaces them in turn, through the one row per address and kind).
  exec(conn, "delete from auth.one_time_tokens where email = $1", {email});
  auto link_token = random_token(24);
  // randombytes_uniform(900000) is uniform over 0 to 899999, so the code is always six digits,
  // 100000 to 999999.
  auto code = std::to_string(100000 + randombytes_uniform(900000));
  // The link secret is stored as its SHA-256; the code as an HMAC keyed with the jwt secret over
  // "email:code", which ties it to this address. Each goes in as its own kind.
  const std::pair<std::string, const char*> secrets[] = {{sha256_hex(link_token), "magiclink"},
                                                         {hmac_sha256_hex(config_.jwt_secret, email + ":" + code), "email"}};
  for (const auto& [hash, kind] : secrets) {
    exec(conn,
         "insert into auth.one_time_tokens (token_hash, user_id, kind, email, code_challenge, code_challenge_method, "
         "pending_user) values ($1, $2::uuid, $3, $4, nullif($5, ''), nullif($6, ''), $7::jsonb) "
         "on conflict (email, kind) do update set token_hash = excluded.token_hash, user_id = excluded.user_id, "
         "code_challenge = excluded.code_challenge, code_challenge_method = excluded.code_challenge_method, "
         "pending_user = excluded.pending_user, attempts = 0, created_at = now()",
         {hash, id, kind, email, challenge, method, pending});
  }
  // The commit comes before logging, so the logged link and code are already live.
  tx.commit();
  // The local stand-in for the mail: the link and the code go to the gateway's own log.
  std::string link = config_.origin() + "/auth/v1/verify?token=" + percent_encode(link_token) + "&type=magiclink";
  if (!redirect_to.empty()) link += "&redirect_to=" + percent_encode(redirect_to);
  log_line() << "[auth] sign-in mail for " << email << ": link " << link << " code " << code;
  return with_api_version(json_response(200, json::object()));
}

// A GET is a browser opening a link, with the secret in the query; any other method sends JSON
// with either token_hash (a link secret) or an e-mail and its code. Both forms lock their token
// row, check freshness in SQL and hand on to finish_email_change or finish_mail.
Response AuthService::verify(const Request& request) {
  if (!verifies_per_client_.take(request.client)) return request_limited(verifies_per_client_, request.client);
  const Response expired = auth_error(403, "otp_expired", "Token has expired or is invalid");
  bool browser = request.method == "GET";
  std::string link_secret;
  std::string email;
  std::string code;
  std::string redirect_to;
  if (browser) {
    link_secret = request.param("token");
    redirect_to = request.param("redirect_to");
    // A redirect is tested only when the link is opened; an empty one later falls back to the
    // gateway's own origin.
    if (!redirect_to.empty() && !allowed_redirect(redirect_to)) {
      return auth_error(400, "validation_failed", "redirect_to must be a loopback address");
    }
  } else {
    auto body = parse_body(request);
    if (!body) return auth_error(400, "bad_json", "the request body must be a JSON object");
    link_secret = string_field(*body, "token_hash");
    email = lower(string_field(*body, "email"));
    code = string_field(*body, "token");
  }
  auto lease = pool_.acquire();
  PGconn* conn = lease.get();
  Transaction tx(conn);
  // Freshness is computed by the database as column 7, so the gateway's clock plays no part.
  const std::string fresh = "created_at > now() - make_interval(mins => " + std::to_string(limits::kEmailLinkLifetime.count()) + ")";
  const std::string columns = "token_hash, user_id::text, email, coalesce(code_challenge, ''), "
                              "coalesce(code_challenge_method, ''), pending_user::text, attempts, " + fresh + ", kind";
  Result row;
  if (!link_secret.empty()) {
    // Only non-code kinds (sign-up, magic link, e-mail change) can match a link secret.
    row = exec(conn, "select " + columns + " from auth.one_time_tokens where token_hash = $1 and kind <> 'email' for update",
               {sha256_hex(link_secret)});
    if (PQntuples(row.get()) != 1 || std::string(PQgetvalue(row.get(), 0, 7)) != "t") return expired;
  } else {
    // Both are needed; either one missing gets the same answer as a wrong code.
    if (email.empty() || code.empty()) return expired;
    row = exec(conn, "select " + columns + " from auth.one_time_tokens where email = $1 and kind = 'email' for update",
               {email});
    if (PQntuples(row.get()) != 1 || std::string(PQgetvalue(row.get(), 0, 7)) != "t") return expired;
    auto guess = hmac_sha256_hex(config_.jwt_secret, email + ":" + code);
    // Each wrong code adds an attempt; the guess that brings attempts to kMaxCodeAttempts deletes
    // the row, so later guesses, even the right one, find nothing. The commit keeps the count.
    if (!constant_time_equal(guess, PQgetvalue(row.get(), 0, 0))) {
      // A few wrong guesses, then the code is dead: 6 digits must not be searched.
      std::string stored = PQgetvalue(row.get(), 0, 0);
      exec(conn, "update auth.one_time_tokens set attempts = attempts + 1 where token_hash = $1", {stored});
      exec(conn, "delete from auth.one_time_tokens where token_hash = $1 and attempts >= $2::int",
           {stored, std::to_string(limits::kMaxCodeAttempts)});
      tx.commit();
      return expired;
    }
  }
  // Column 8 is the kind; e-mail change rows carry the account's id and the new address.
  if (std::string(PQgetvalue(row.get(), 0, 8)) == "email_change") {
    auto answer = finish_email_change(conn, PQgetvalue(row.get(), 0, 1), PQgetvalue(row.get(), 0, 2), browser);
    tx.commit();
    return answer;
  }
  // Tells NULL apart from empty text: sign-up and pending rows have a NULL user_id, and code rows
  // for known accounts a NULL pending_user.
  auto optional_text = [&](int column) {
    return PQgetisnull(row.get(), 0, column) ? std::optional<std::string>{} : std::string(PQgetvalue(row.get(), 0, column));
  };
  // The arguments are columns 2 (e-mail), 1 (user id), 5 (pending user), 3 and 4 (PKCE challenge
  // and method).
  auto answer = finish_mail(conn, PQgetvalue(row.get(), 0, 2), optional_text(1), optional_text(5), browser,
                            PQgetvalue(row.get(), 0, 3), PQgetvalue(row.get(), 0, 4), redirect_to);
  tx.commit();
  return answer;
}

// Runs inside verify's transaction. Every token for the address is spent first. The account comes
// from the token, from the address, or from the pending record; it is then confirmed, and the
// caller gets a PKCE code redirect, a JSON session, or a browser redirect carrying the session in
// its fragment.
Response AuthService::finish_mail(PGconn* conn, const std::string& email, const std::optional<std::string>& user_id,
                                  const std::optional<std::string>& pending_user, bool browser,
                                  const std::string& challenge, const std::string& method,
                                  const std::string& redirect_to) {
  // Every mail sent to this address is spent, whichever form (code or link) was used.
  exec(conn, "delete from auth.one_time_tokens where email = $1", {email});
  // With no user id in the token, an account that now holds the address is used, so a sign-up link
  // works even if the account was made by another route meanwhile.
  auto id = user_id ? user_id : scalar(exec(conn, "select id::text from auth.users where lower(email) = $1", {email}));
  if (!id) {
    if (!pending_user) return auth_error(403, "otp_expired", "Token has expired or is invalid");
    auto pending = json::parse(*pending_user);
    id = scalar(exec(conn,
                     "insert into auth.users (id, email, encrypted_password, raw_app_meta_data, raw_user_meta_data) "
                     "values ($1::uuid, $2, $3, '{\"provider\":\"email\",\"providers\":[\"email\"]}', $4::jsonb) "
                     "on conflict do nothing returning id::text",
                     {pending["id"].get<std::string>(), email,
                      pending.contains("encrypted_password") ? std::optional(pending["encrypted_password"].get<std::string>())
                                                             : std::nullopt,
                      pending.value("user_metadata", json::object()).dump()}));
    // on conflict do nothing returns no row when the id or address was taken meanwhile, which
    // lands here.
    if (!id) return auth_error(403, "otp_expired", "Token has expired or is invalid");
  } else if (pending_user) {
    // An account left unconfirmed before sign-ups waited for their mail takes the password just confirmed.
    auto pending = json::parse(*pending_user);
    if (pending.contains("encrypted_password")) {
      // The pending password is applied only to an account with neither a confirmed address nor a
      // password, so a link can never replace an existing password.
      exec(conn,
           "update auth.users set encrypted_password = $2 where id = $1::uuid and email_confirmed_at is null "
           "and encrypted_password is null",
           {*id, pending["encrypted_password"].get<std::string>()});
    }
  }
  // coalesce keeps the first confirmation time when the account was already confirmed.
  exec(conn, "update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()) where id = $1::uuid", {*id});
  // A browser with a challenge gets a one-time code in the query, which the client exchanges
  // through the pkce grant; an API call that stored a challenge still gets its session directly.
  if (browser && !challenge.empty()) {
    auto code = random_token(24);
    exec(conn,
         "insert into auth.flow_state (code_hash, user_id, code_challenge, code_challenge_method, provider) "
         "values ($1, $2::uuid, $3, $4, 'email')",
         {sha256_hex(code), *id, challenge, method});
    return redirect(append_query(redirect_to.empty() ? config_.origin() + "/" : redirect_to, "code=" + percent_encode(code)));
  }
  auto session = issue_session(conn, *id, "otp");
  if (!browser) return with_api_version(json_response(200, session));
  // Browsers do not send the fragment in requests, so the tokens reach only the page at
  // redirect_to.
  std::string fragment = "access_token=" + session["access_token"].get<std::string>() +
                         "&expires_at=" + std::to_string(session["expires_at"].get<std::int64_t>()) +
                         "&expires_in=" + std::to_string(limits::kAccessTokenLifetime.count()) +
                         "&refresh_token=" + session["refresh_token"].get<std::string>() +
                         "&token_type=bearer&type=magiclink";
  return redirect((redirect_to.empty() ? config_.origin() + "/" : redirect_to) + "#" + fragment);
}

// Checks come in order: provider switched on, provider named, loopback redirect (empty fails the
// pattern), challenge present. Every value is HTML-escaped into hidden inputs, and the policy's
// form-action 'self' keeps the form posting to this origin. An empty method stays empty here and
// becomes "s256" in provider_submit.
Response AuthService::authorize_page(const Request& request) {
  auto provider = request.param("provider");
  auto redirect_to = request.param("redirect_to");
  auto challenge = request.param("code_challenge");
  auto method = request.param("code_challenge_method");
  if (!config_.stand_in_provider) return provider_disabled();
  if (provider.empty()) return auth_error(400, "validation_failed", "Unsupported provider: provider is required");
  if (!allowed_redirect(redirect_to)) return auth_error(400, "validation_failed", "redirect_to must be a loopback address");
  if (challenge.empty()) return auth_error(400, "validation_failed", "code_challenge is required (PKCE)");
  Response r;
  r.content_type = "text/html; charset=utf-8";
  r.headers.emplace_back("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
  r.body = R"(<!doctype html><html lang="th"><head><meta charset="utf-8"><title>Quillowmeade local sign-in</title>
<style>body{font-family:sans-serif;max-width:28rem;margin:3rem auto;padding:0 1rem}input,button{font-size:1rem;padding:.4rem;width:100%;box-sizing:border-box;margin:.3rem 0}</style></head><body>
<h1>ลงชื่อเข้าใช้ในเครื่อง · Local sign-in</h1>
<p>ผู้ให้บริการจำลองสำหรับเซิร์ฟเวอร์ในเครื่อง (<b>)" + html_escape(provider) + R"(</b>)<br>A stand-in provider for the local server.</p>
<form method="post" action="/auth/v1/authorize/local">
<label>อีเมล · E-mail<input name="email" type="email" required autofocus></label>
<input type="hidden" name="provider" value=")" + html_escape(provider) + R"(">
<input type="hidden" name="redirect_to" value=")" + html_escape(redirect_to) + R"(">
<input type="hidden" name="code_challenge" value=")" + html_escape(challenge) + R"(">
<input type="hidden" name="code_challenge_method" value=")" + html_escape(method) + R"(">
<button type="submit">ดำเนินการต่อ · Continue</button></form></body></html>)";
  return r;
}

// Re-checks the page's fields, since the form can be posted without the page. An existing account
// may sign in only when its app metadata names the submitted provider; a new address gets a
// confirmed account without a password. Either way a PKCE code is stored in flow_state and sent to
// redirect_to.
Response AuthService::provider_submit(const Request& request) {
  if (!config_.stand_in_provider) return provider_disabled();
  auto form = parse_form(request.body);
  auto email = lower(form["email"]);
  auto provider = form["provider"];
  auto redirect_to = form["redirect_to"];
  auto challenge = form["code_challenge"];
  // A method left empty becomes "s256", which pkce_matches treats as the hashed form.
  auto method = form["code_challenge_method"].empty() ? std::string("s256") : form["code_challenge_method"];
  if (!valid_email(email)) return auth_error(400, "validation_failed", "Unable to validate email address: invalid format");
  if (!allowed_redirect(redirect_to)) return auth_error(400, "validation_failed", "redirect_to must be a loopback address");
  if (challenge.empty()) return auth_error(400, "validation_failed", "code_challenge is required (PKCE)");
  auto lease = pool_.acquire();
  PGconn* conn = lease.get();
  Transaction tx(conn);
  auto existing = exec(conn, "select id::text, raw_app_meta_data ->> 'provider' from auth.users where lower(email) = $1",
                       {email});
  std::optional<std::string> id;
  if (PQntuples(existing.get()) == 1) {
    // Typing an address into this page proves nothing about it: it signs in only to an account this
    // provider made, never to one that signs in another way (a password, a mailed code, another provider).
    if (PQgetisnull(existing.get(), 0, 1) || provider != PQgetvalue(existing.get(), 0, 1)) {
      // Leaves without writing anything; the error travels to the loopback page in the query, its
      // description percent-encoded.
      return redirect(append_query(redirect_to, "error=access_denied&error_code=email_exists&error_description=" +
                                                    percent_encode("A user with this email address has already been "
                                                                   "registered")));
    }
    id = PQgetvalue(existing.get(), 0, 0);
  } else {
    json app = {{"provider", provider}, {"providers", json::array({provider})}};
    // The dereference in the flow_state insert below relies on this returning the new id.
    id = scalar(exec(conn,
                     "insert into auth.users (email, email_confirmed_at, raw_app_meta_data) values ($1, now(), $2::jsonb) "
                     "returning id::text",
                     {email, app.dump()}));
  }
  auto code = random_token(24);
  exec(conn,
       "insert into auth.flow_state (code_hash, user_id, code_challenge, code_challenge_method, provider) "
       "values ($1, $2::uuid, $3, $4, $5)",
       {sha256_hex(code), *id, challenge, method, provider});
  tx.commit();
  // Only the code's hash is stored; the code itself goes to redirect_to in the query.
  return redirect(append_query(redirect_to, "code=" + percent_encode(code)));
}

}  // namespace gw
