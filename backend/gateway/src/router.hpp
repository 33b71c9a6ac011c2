// Which handler serves a request: a pure function of method and path, table-tested.
#pragma once
#include <string>
#include <string_view>

namespace gw {

enum class RouteKind {
  Preflight,
  AuthHealth,
  AuthSettings,
  AuthSignup,
  AuthToken,
  AuthUser,
  AuthUserUpdate,
  AuthLogout,
  AuthOtp,
  AuthVerify,
  AuthAuthorize,
  AuthProviderSubmit,
  RestRpc,
  RestTable,
  RealtimeSocket,
  RealtimeBroadcast,
  BetaStatus,
  ContentFile,
  UpdateFile,
  MethodNotAllowed,
  NotFound,
};

struct Route {
  RouteKind kind = RouteKind::NotFound;
  std::string name;  // procedure or table name, or the file path below the static folder
};

Route route(std::string_view method, std::string_view path);

// Where a route is answered: on the network thread (no database: health, settings, static files,
// refusals), on the auth workers, or on the data workers (procedures, tables, REST broadcast).
enum class Lane { Inline, Auth, Data };
Lane lane(RouteKind kind);
const char* route_label(RouteKind kind);

}  // namespace gw
