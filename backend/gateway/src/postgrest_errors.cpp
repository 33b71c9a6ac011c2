/*
 * Turns a database error into a PostgREST-style JSON response. The SQLSTATE picks an HTTP status
 * through an ordered prefix table with one special case, and the code, message, detail and hint
 * become the fields of the body.
 */
#include "postgrest_errors.hpp"

#include <array>

namespace gw {

namespace {
struct StatusRule {
  std::string_view prefix;  // a full code or a two-character class
  int status;
};
// Full codes first; the first rule whose prefix matches wins.
constexpr std::array kRules{
    StatusRule{"23503", 409}, StatusRule{"23505", 409}, StatusRule{"25006", 405}, StatusRule{"42883", 404},
    StatusRule{"42P01", 404}, StatusRule{"42P17", 500}, StatusRule{"P0001", 400}, StatusRule{"08", 503},
    StatusRule{"09", 500},    StatusRule{"0L", 403},    StatusRule{"0P", 403},    StatusRule{"25", 500},
    StatusRule{"28", 403},    StatusRule{"2D", 500},    StatusRule{"38", 500},    StatusRule{"39", 500},
    StatusRule{"3B", 500},    StatusRule{"40", 500},    StatusRule{"53", 503},    StatusRule{"54", 500},
    StatusRule{"55", 500},    StatusRule{"57", 500},    StatusRule{"58", 500},    StatusRule{"F0", 500},
    StatusRule{"HV", 500},    StatusRule{"P0", 500},    StatusRule{"XX", 500},
};
}  // namespace

int http_status_for_sqlstate(std::string_view code, bool authenticated) {
  // 42501 is the standard insufficient-privilege code; anonymous callers get 401 for it and
  // signed-in callers get 403.
  if (code == "42501") return authenticated ? 403 : 401;
  // Example: 23505 matches its full code and gives 409; 08006 passes every full code and matches
  // class 08 for 503; 22P02 matches nothing and falls through to 400.
  for (const auto& rule : kRules) {
    if (code.substr(0, rule.prefix.size()) == rule.prefix) return rule.status;
  }
  return 400;
}

Response postgrest_error(int status, std::string_view code, std::string_view message, const nlohmann::json& details,
                         const nlohmann::json& hint) {
  return json_response(status, nlohmann::json{{"code", code}, {"details", details}, {"hint", hint}, {"message", message}});
}

Response db_error_response(const DbError& error, bool authenticated) {
  // An empty detail or hint is sent as JSON null rather than as an empty string.
  nlohmann::json details = error.detail.empty() ? nlohmann::json(nullptr) : nlohmann::json(error.detail);
  nlohmann::json hint = error.hint.empty() ? nlohmann::json(nullptr) : nlohmann::json(error.hint);
  return postgrest_error(http_status_for_sqlstate(error.code, authenticated), error.code, error.message, details, hint);
}

}  // namespace gw
