// Plain request and response values that the pure handlers take and give; the sessions
// translate them to and from Beast messages.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw {

struct Request {
  std::string method;
  std::string path;                            // decoded path without the query
  std::map<std::string, std::string> query;    // decoded query parameters (last one wins)
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;
  std::string client;  // the caller's network address, the key of per-client limits

  [[nodiscard]] std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string{} : it->second;
  }
  [[nodiscard]] std::string param(const std::string& name) const {
    auto it = query.find(name);
    return it == query.end() ? std::string{} : it->second;
  }
};

struct Response {
  int status = 200;
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

inline Response json_response(int status, const nlohmann::json& body) {
  Response r;
  r.status = status;
  // A decoded path or query may hold invalid UTF-8; it is answered with replacement characters.
  r.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return r;
}

inline Response empty_response(int status) {
  Response r;
  r.status = status;
  r.content_type.clear();
  return r;
}

}  // namespace gw
