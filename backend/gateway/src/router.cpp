/*
 * Maps a method and path to a RouteKind plus a name, then maps kinds to a worker lane and a log
 * label. route tries OPTIONS first, then the exact fixed paths, the rpc prefix, the table prefix
 * and the static folders in that order, falling back to NotFound. A known path with the wrong
 * method gives MethodNotAllowed instead. The rpc prefix is tested before the table prefix;
 * otherwise "/rest/v1/rpc/x" would reach the table branch, where "rpc/x" fails the identifier
 * check.
 */
#include "router.hpp"

#include <array>

namespace gw {

namespace {

// Same rule as is_identifier: lowercase letters, digits and underscore, 1 to 63 characters, no
// leading digit. Slashes, dots and capitals are rejected.
bool valid_identifier(std::string_view name) {
  if (name.empty() || name.size() > 63) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return !(name.front() >= '0' && name.front() <= '9');
}

struct Fixed {
  std::string_view path;
  std::string_view method;
  RouteKind kind;
};

// A path may appear once per method (user GET and PUT, verify GET and POST), and both otp and
// magiclink lead to AuthOtp.
constexpr std::array kFixedRoutes{
    Fixed{"/auth/v1/health", "GET", RouteKind::AuthHealth},
    Fixed{"/auth/v1/settings", "GET", RouteKind::AuthSettings},
    Fixed{"/auth/v1/signup", "POST", RouteKind::AuthSignup},
    Fixed{"/auth/v1/token", "POST", RouteKind::AuthToken},
    Fixed{"/auth/v1/user", "GET", RouteKind::AuthUser},
    Fixed{"/auth/v1/user", "PUT", RouteKind::AuthUserUpdate},
    Fixed{"/auth/v1/logout", "POST", RouteKind::AuthLogout},
    Fixed{"/auth/v1/otp", "POST", RouteKind::AuthOtp},
    Fixed{"/auth/v1/magiclink", "POST", RouteKind::AuthOtp},
    Fixed{"/auth/v1/verify", "GET", RouteKind::AuthVerify},
    Fixed{"/auth/v1/verify", "POST", RouteKind::AuthVerify},
    Fixed{"/auth/v1/authorize", "GET", RouteKind::AuthAuthorize},
    Fixed{"/auth/v1/authorize/local", "POST", RouteKind::AuthProviderSubmit},
    Fixed{"/realtime/v1/websocket", "GET", RouteKind::RealtimeSocket},
    Fixed{"/realtime/v1/api/broadcast", "POST", RouteKind::RealtimeBroadcast},
    Fixed{"/api/beta-status", "GET", RouteKind::BetaStatus},
};

// Static folders: the local content server and the update channel.
struct StaticPrefix {
  std::string_view prefix;
  RouteKind kind;
  // When set, the returned name keeps the folder: "/manifests/a.json" gives "manifests/a.json",
  // while "/content/a.png" gives "a.png".
  bool keep_prefix;
};
constexpr std::array kStaticPrefixes{
    StaticPrefix{"/content/", RouteKind::ContentFile, false},
    StaticPrefix{"/manifests/", RouteKind::ContentFile, true},
    StaticPrefix{"/objects/", RouteKind::ContentFile, true},
    StaticPrefix{"/updates/", RouteKind::UpdateFile, false},
    StaticPrefix{"/desktop/", RouteKind::UpdateFile, true},
};

}  // namespace

Route route(std::string_view method, std::string_view path) {
  // Preflight is answered for every path, known or not.
  if (method == "OPTIONS") return {RouteKind::Preflight, {}};
  bool path_known = false;
  // All entries are scanned, because one path may be listed under several methods.
  // MethodNotAllowed is chosen only when none of them matched.
  for (const auto& fixed : kFixedRoutes) {
    if (fixed.path != path) continue;
    path_known = true;
    if (fixed.method == method) return {fixed.kind, {}};
  }
  if (path_known) return {RouteKind::MethodNotAllowed, {}};

  constexpr std::string_view kRpc = "/rest/v1/rpc/";
  // substr clamps to the path length, so shorter paths simply compare unequal.
  if (path.substr(0, kRpc.size()) == kRpc) {
    auto name = path.substr(kRpc.size());
    // A bare "/rest/v1/rpc/" leaves an empty name and is NotFound.
    if (!valid_identifier(name)) return {RouteKind::NotFound, {}};
    // GET is let through here; rpc itself refuses it for functions that are not read-only.
    if (method != "POST" && method != "GET") return {RouteKind::MethodNotAllowed, {}};
    return {RouteKind::RestRpc, std::string(name)};
  }
  constexpr std::string_view kRest = "/rest/v1/";
  if (path.substr(0, kRest.size()) == kRest) {
    auto name = path.substr(kRest.size());
    if (!valid_identifier(name)) return {RouteKind::NotFound, {}};
    if (method != "GET" && method != "HEAD") return {RouteKind::MethodNotAllowed, {}};
    return {RouteKind::RestTable, std::string(name)};
  }
  for (const auto& prefix : kStaticPrefixes) {
    if (path.substr(0, prefix.prefix.size()) != prefix.prefix) continue;
    if (method != "GET" && method != "HEAD") return {RouteKind::MethodNotAllowed, {}};
    // substr(1) drops only the leading slash.
    auto rest = prefix.keep_prefix ? path.substr(1) : path.substr(prefix.prefix.size());
    return {prefix.kind, std::string(rest)};
  }
  return {RouteKind::NotFound, {}};
}

Lane lane(RouteKind kind) {
  switch (kind) {
    case RouteKind::RestRpc:
    case RouteKind::RestTable:
    case RouteKind::RealtimeBroadcast: return Lane::Data;
    case RouteKind::AuthSignup:
    case RouteKind::AuthToken:
    case RouteKind::AuthUser:
    case RouteKind::AuthUserUpdate:
    case RouteKind::AuthLogout:
    case RouteKind::AuthOtp:
    case RouteKind::AuthVerify:
    case RouteKind::AuthAuthorize:
    case RouteKind::AuthProviderSubmit: return Lane::Auth;
    // Every kind not listed, including health, settings, static files, the socket upgrade and
    // refusals, runs inline.
    default: return Lane::Inline;
  }
}

const char* route_label(RouteKind kind) {
  switch (kind) {
    case RouteKind::Preflight: return "preflight";
    case RouteKind::AuthHealth: return "auth.health";
    case RouteKind::AuthSettings: return "auth.settings";
    case RouteKind::AuthSignup: return "auth.signup";
    case RouteKind::AuthToken: return "auth.token";
    case RouteKind::AuthUser: return "auth.user";
    case RouteKind::AuthUserUpdate: return "auth.user.update";
    case RouteKind::AuthLogout: return "auth.logout";
    case RouteKind::AuthOtp: return "auth.otp";
    case RouteKind::AuthVerify: return "auth.verify";
    case RouteKind::AuthAuthorize: return "auth.authorize";
    case RouteKind::AuthProviderSubmit: return "auth.provider";
    case RouteKind::RestRpc: return "rest.rpc";
    case RouteKind::RestTable: return "rest.table";
    case RouteKind::RealtimeSocket: return "realtime.socket";
    case RouteKind::RealtimeBroadcast: return "realtime.broadcast";
    case RouteKind::BetaStatus: return "api.beta-status";
    case RouteKind::ContentFile: return "static.content";
    case RouteKind::UpdateFile: return "static.updates";
    case RouteKind::MethodNotAllowed: return "method-not-allowed";
    case RouteKind::NotFound: return "not-found";
  }
  // Reached only for a value outside the enumerators.
  return "unknown";
}

}  // namespace gw
