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
const char* route_label(RouteKind kind);

}  // namespace gw
