/*
 * Table tests of the gateway router. route maps a method and path to a RouteKind plus a name drawn
 * from the path, and lane gives each kind the lane it runs on. The first table fixes which methods
 * each endpoint accepts and which requests are refused; the second fixes the lane for each kind.
 */
#include <gtest/gtest.h>

#include "router.hpp"

namespace {

// One expected routing; name is empty for routes that carry none.
struct RouteCase {
  const char* method;
  const char* path;
  gw::RouteKind kind;
  const char* name;
};

TEST(Router, ClassifiesEveryEndpoint) {
  // RPC and table routes take their last path segment as the name; content and update files take
  // the whole path without its leading slash. OPTIONS routes to Preflight on any path. A known
  // path with the wrong method gives MethodNotAllowed, while names holding a space or a dot, an
  // empty name and extra segments give NotFound.
  const RouteCase cases[] = {
      {"GET", "/auth/v1/health", gw::RouteKind::AuthHealth, ""},
      {"POST", "/auth/v1/signup", gw::RouteKind::AuthSignup, ""},
      {"POST", "/auth/v1/token", gw::RouteKind::AuthToken, ""},
      {"GET", "/auth/v1/user", gw::RouteKind::AuthUser, ""},
      {"PUT", "/auth/v1/user", gw::RouteKind::AuthUserUpdate, ""},
      {"POST", "/auth/v1/logout", gw::RouteKind::AuthLogout, ""},
      {"POST", "/auth/v1/otp", gw::RouteKind::AuthOtp, ""},
      {"GET", "/auth/v1/verify", gw::RouteKind::AuthVerify, ""},
      {"POST", "/auth/v1/verify", gw::RouteKind::AuthVerify, ""},
      {"GET", "/auth/v1/authorize", gw::RouteKind::AuthAuthorize, ""},
      {"POST", "/auth/v1/authorize/local", gw::RouteKind::AuthProviderSubmit, ""},
      {"POST", "/rest/v1/rpc/player_farm_load", gw::RouteKind::RestRpc, "player_farm_load"},
      {"GET", "/rest/v1/news_posts", gw::RouteKind::RestTable, "news_posts"},
      {"GET", "/realtime/v1/websocket", gw::RouteKind::RealtimeSocket, ""},
      {"POST", "/realtime/v1/api/broadcast", gw::RouteKind::RealtimeBroadcast, ""},
      {"GET", "/api/beta-status", gw::RouteKind::BetaStatus, ""},
      {"GET", "/manifests/stable/windows/latest.json", gw::RouteKind::ContentFile, "manifests/stable/windows/latest.json"},
      {"GET", "/objects/sha256/ab/abcd", gw::RouteKind::ContentFile, "objects/sha256/ab/abcd"},
      {"GET", "/desktop/windows/stable/latest.json", gw::RouteKind::UpdateFile, "desktop/windows/stable/latest.json"},
      {"OPTIONS", "/rest/v1/rpc/anything", gw::RouteKind::Preflight, ""},
      // Refusals: wrong method, odd names, unknown paths.
      {"DELETE", "/auth/v1/signup", gw::RouteKind::MethodNotAllowed, ""},
      {"PATCH", "/auth/v1/user", gw::RouteKind::MethodNotAllowed, ""},
      {"DELETE", "/rest/v1/rpc/player_farm_load", gw::RouteKind::MethodNotAllowed, ""},
      {"POST", "/rest/v1/news_posts", gw::RouteKind::MethodNotAllowed, ""},
      {"POST", "/rest/v1/rpc/Drop Table", gw::RouteKind::NotFound, ""},
      {"POST", "/rest/v1/rpc/", gw::RouteKind::NotFound, ""},
      {"GET", "/rest/v1/internal.farms", gw::RouteKind::NotFound, ""},
      {"GET", "/rest/v1/rpc/x/y", gw::RouteKind::NotFound, ""},
      {"GET", "/nowhere", gw::RouteKind::NotFound, ""},
  };
  for (const auto& c : cases) {
    // Both kind and name are compared, so a right kind with a wrong name still fails.
    auto r = gw::route(c.method, c.path);
    EXPECT_EQ(r.kind, c.kind) << c.method << " " << c.path;
    EXPECT_EQ(r.name, c.name) << c.method << " " << c.path;
  }
}

TEST(Router, HealthAndSettingsNeedNoWorkerAndAuthHasItsOwn) {
  // Inline holds health, settings, beta status, content files and NotFound. The auth kinds go to
  // Auth; REST calls and broadcasts go to Data.
  const std::pair<gw::RouteKind, gw::Lane> cases[] = {
      {gw::RouteKind::AuthHealth, gw::Lane::Inline},      {gw::RouteKind::AuthSettings, gw::Lane::Inline},
      {gw::RouteKind::BetaStatus, gw::Lane::Inline},      {gw::RouteKind::ContentFile, gw::Lane::Inline},
      {gw::RouteKind::NotFound, gw::Lane::Inline},        {gw::RouteKind::AuthToken, gw::Lane::Auth},
      {gw::RouteKind::AuthSignup, gw::Lane::Auth},        {gw::RouteKind::AuthOtp, gw::Lane::Auth},
      {gw::RouteKind::AuthVerify, gw::Lane::Auth},        {gw::RouteKind::AuthUser, gw::Lane::Auth},
      {gw::RouteKind::AuthUserUpdate, gw::Lane::Auth},
      {gw::RouteKind::RestRpc, gw::Lane::Data},           {gw::RouteKind::RestTable, gw::Lane::Data},
      {gw::RouteKind::RealtimeBroadcast, gw::Lane::Data},
  };
  // route_label names the kind in failure messages.
  for (const auto& [kind, lane] : cases) EXPECT_EQ(gw::lane(kind), lane) << gw::route_label(kind);
}

}  // namespace
