/*
 * Serves one client connection with Beast. do_read arms a parser with body, header and idle
 * limits, and on_read turns the message into a plain Request and Route. dispatch then answers the
 * request inline or on a lane's worker pool; a WebSocket upgrade hands the socket to the realtime
 * hub instead. Worker results are posted back to the stream's executor, so send and the write run
 * on the session's own context. After each write, on_write reads the next request, closes, or
 * drains an oversized body; every pending handler holds a shared_ptr that keeps the session alive.
 */
#include "http_session.hpp"

#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <iomanip>
#include <sstream>

#include "caller.hpp"
#include "limits.hpp"
#include "log.hpp"
#include "postgrest_errors.hpp"
#include "realtime_hub.hpp"
#include "static_files.hpp"
#include "url.hpp"

namespace gw {

namespace {
// Steady clock, used only for the elapsed time in the log line, so wall-clock jumps do not skew
// it.
std::int64_t now_micros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string iso_now() {
  auto now = std::chrono::system_clock::now();
  auto seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  std::ostringstream out;
  // setw and setfill pad the milliseconds to three digits, e.g. 7 becomes 007.
  out << std::put_time(&tm, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis << 'Z';
  return out.str();
}
}  // namespace

// Wall-clock seconds, the time base the caller's token expiry is compared against.
std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
std::int64_t now_millis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// send calls this for every answer, refusals included, so browsers can read errors too.
void add_cors_headers(Response& response) {
  response.headers.emplace_back("Access-Control-Allow-Origin", "*");
  response.headers.emplace_back("Access-Control-Allow-Headers",
                                "authorization, apikey, content-type, x-client-info, x-supabase-api-version, prefer, "
                                "accept-profile, content-profile, range");
  response.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS, HEAD");
  response.headers.emplace_back("Access-Control-Expose-Headers", "Content-Range, X-Supabase-Api-Version");
}

// Answers routes that need no database and no auth handler; nullopt leaves the request to
// dispatch, which picks a lane.
std::optional<Response> handle_without_database(const Request& request, const Route& route, const Config& config) {
  switch (route.kind) {
    case RouteKind::Preflight: return empty_response(204);
    case RouteKind::NotFound:
      return json_response(404, {{"message", "no route for " + request.method + " " + request.path}});
    case RouteKind::MethodNotAllowed:
      return json_response(405, {{"message", "method " + request.method + " is not allowed on " + request.path}});
    case RouteKind::BetaStatus:
      // The local server is always open to players.
      return json_response(200, {{"serverNow", iso_now()}, {"opensAt", "2026-01-01T00:00:00.000Z"},
                                 {"isOpen", true}, {"canEnter", true}});
    // The last argument tells serve_static whether the request was HEAD.
    case RouteKind::ContentFile: return serve_static(config.content_dir, route.name, request.method == "HEAD");
    case RouteKind::UpdateFile: return serve_static(config.updates_dir, route.name, request.method == "HEAD");
    case RouteKind::AuthHealth:
    case RouteKind::AuthSettings:
      return std::nullopt;
    case RouteKind::RealtimeSocket:
      // Reached by a plain GET on the socket path, or by an upgrade arriving while no realtime hub
      // exists.
      return json_response(426, {{"message", "this endpoint only speaks WebSocket"}});
    default: return std::nullopt;
  }
}

HttpSession::HttpSession(boost::asio::ip::tcp::socket&& socket, std::shared_ptr<ServerState> state)
    : stream_(std::move(socket)), state_(std::move(state)) {
  // Answers are small; waiting to coalesce them only adds latency.
  beast::error_code ignored;
  stream_.socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
}

void HttpSession::run() { do_read(); }

void HttpSession::do_read() {
  // A fresh parser for each request, with its limits set again before the read.
  parser_.emplace();
  parser_->body_limit(limits::kMaxBodyBytes);
  parser_->header_limit(limits::kMaxHeaderBytes);
  stream_.expires_after(limits::kHttpIdleTimeout);
  // buffer_ persists across requests because it may already hold bytes of the next pipelined
  // request.
  http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
}

// Closes after answering, since the stream position is no longer trusted; a dash takes the place
// of a method or path that was never read.
void HttpSession::fail_early(int status, const std::string& message) {
  keep_alive_ = false;
  log_method_ = log_method_.empty() ? "-" : log_method_;
  log_path_ = log_path_.empty() ? "-" : log_path_;
  send(json_response(status, {{"message", message}}));
}

void HttpSession::on_read(beast::error_code ec, std::size_t) {
  // Timing starts when the read completes, so idle keep-alive time is not counted.
  started_us_ = now_micros();
  // A normal end of the connection or an idle timeout: half-close with no answer and no log line.
  if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == boost::asio::error::connection_reset ||
      ec == boost::asio::error::eof) {
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    return;
  }
  if (ec == http::error::body_limit) {
    // The client may still be sending the body: answer, then read and drop the rest so it
    // sees the answer instead of a reset connection.
    draining_ = true;
    return fail_early(413, "the request body is larger than the gateway accepts");
  }
  if (ec == http::error::header_limit) return fail_early(431, "the request headers are too large");
  // Any other parse failure gets 400 with Beast's error text.
  if (ec) return fail_early(400, "malformed HTTP request: " + ec.message());

  auto& message = parser_->get();
  log_method_ = std::string(message.method_string());
  auto raw_target = message.target();
  auto target = parse_target(std::string_view(raw_target.data(), raw_target.size()));
  log_path_ = target ? target->path : "-";
  keep_alive_ = message.keep_alive();
  if (!target) return fail_early(400, "malformed request target");

  Request request;
  request.method = log_method_;
  request.path = target->path;
  request.query = std::move(target->query);
  beast::error_code peer_error;
  auto peer = stream_.socket().remote_endpoint(peer_error);
  // A peer that has already gone reads as "unknown", so all such requests share one per-client
  // key.
  request.client = peer_error ? std::string("unknown") : peer.address().to_string();
  for (const auto& field : message) {
    std::string name(field.name_string());
    // Lower-cased so Request::header finds a name in any case; a repeated header keeps its last
    // value.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    request.headers[name] = std::string(field.value());
  }
  request.body = std::move(message.body());
  Route route = gw::route(request.method, request.path);

  if (route.kind == RouteKind::RealtimeSocket && boost::beast::websocket::is_upgrade(message) && state_->realtime) {
    log_line() << "[gateway] GET " << log_path_ << " 101 websocket";
    // The socket, the parsed request and any buffered state pass to the hub; this session starts
    // no further reads and ends once this handler returns.
    state_->realtime->accept(stream_.release_socket(), parser_->release(), request);
    return;
  }
  dispatch(std::move(request), std::move(route));
}

void HttpSession::dispatch(Request request, Route route) {
  if (auto immediate = handle_without_database(request, route, state_->config)) return send(std::move(*immediate));
  // Health and settings read no database: answered here, never queued behind slow work.
  if (lane(route.kind) == Lane::Inline) return send(state_->auth->handle(route.kind, request));
  // Everything else may block on the database: run it on its lane's workers, answer on our stream.
  const bool auth_lane = lane(route.kind) == Lane::Auth;
  auto& workers = auth_lane ? state_->auth_workers : state_->workers;
  auto& in_flight = auth_lane ? state_->auth_in_flight : state_->data_in_flight;
  // fetch_add returns the prior count: with the auth limit 64, the 65th concurrent request sees
  // 64, is refused, and undoes its own increment.
  if (in_flight.fetch_add(1) >= (auth_lane ? limits::kMaxAuthInFlight : limits::kMaxDataInFlight)) {
    in_flight.fetch_sub(1);
    if (auth_lane) return send(auth_error(429, "over_request_rate_limit", "Too many requests; try again shortly"));
    return send(json_response(503, {{"message", "the server is busy; try again shortly"}, {"code", "busy"}}));
  }
  // self keeps the session alive while the job waits in the queue; in_flight is a reference into
  // the state that self holds.
  boost::asio::post(workers, [self = shared_from_this(), request = std::move(request), route, &in_flight]() {
    Response response;
    try {
      auto& state = *self->state_;
      switch (route.kind) {
        case RouteKind::RestRpc:
        case RouteKind::RestTable:
        case RouteKind::RealtimeBroadcast: {
          // Data and broadcast routes identify the caller first, and a refusal from
          // identify_caller is sent as it is.
          auto caller = identify_caller(request, state.config.public_key, state.config.jwt_secret, now_seconds());
          if (auto* refused = std::get_if<Response>(&caller)) {
            response = std::move(*refused);
          } else if (route.kind == RouteKind::RestRpc) {
            response = state.rest->rpc(route.name, request, std::get<Caller>(caller));
          } else if (route.kind == RouteKind::RestTable) {
            response = state.rest->table(route.name, request, std::get<Caller>(caller));
          } else {
            response = state.realtime->rest_broadcast(request, std::get<Caller>(caller));
          }
          break;
        }
        default: response = state.auth->handle(route.kind, request);
      }
    } catch (const DbException& e) {
      log_line() << "[gateway] database error: " << e.error().code << " " << e.error().message;
      response = json_response(503, {{"message", "the database is not reachable"}, {"code", e.error().code}});
    } catch (const std::exception& e) {
      log_line() << "[gateway] request failed: " << e.what();
      response = json_response(500, {{"message", "internal error"}});
    }
    // Decremented before the answer is posted, so the slot frees even if the client has gone.
    in_flight.fetch_sub(1);
    // send touches stream_ and the session's fields, so it runs on the stream's executor, not on
    // the worker thread.
    boost::asio::post(self->stream_.get_executor(),
                      [self, response = std::move(response)]() mutable { self->send(std::move(response)); });
  });
}

void HttpSession::send(Response response) {
  add_cors_headers(response);
  // Kept in response_ because async_write needs the message to outlive this call; on_write
  // releases it.
  auto message = std::make_shared<http::response<http::string_body>>();
  message->version(11);
  message->result(static_cast<http::status>(response.status));
  message->set(http::field::server, "quillowmeade-gateway");
  if (!response.content_type.empty()) message->set(http::field::content_type, response.content_type);
  for (auto& [name, value] : response.headers) message->set(name, value);
  message->body() = std::move(response.body);
  // keep_alive_ follows the client's request, or is false after fail_early.
  message->keep_alive(keep_alive_);
  message->prepare_payload();
  response_ = message;
  // One line per request; the method and the path are the client's own text, escaped like every value.
  std::ostringstream elapsed;
  elapsed << std::fixed << std::setprecision(1) << (now_micros() - started_us_) / 1000.0 << "ms";
  log_line() << "[gateway] " << log_method_ << " " << log_path_ << " " << response.status << " " << elapsed.str();
  // keep_alive_ is bound now, so on_write acts on the value this answer was sent with.
  http::async_write(stream_, *response_,
                    beast::bind_front_handler(&HttpSession::on_write, shared_from_this(), keep_alive_));
}

void HttpSession::on_write(bool keep_alive, beast::error_code ec, std::size_t) {
  response_.reset();
  if (ec) return;
  // Checked before keep-alive: after a 413 the connection is drained and closed, never reused.
  if (draining_) return drain();
  if (!keep_alive) {
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    return;
  }
  do_read();
}

void HttpSession::drain() {
  // The count adds the full buffer size per read, so it never falls below the true total; after
  // 1024 full reads it reaches 64 MiB and the next read passes the bound.
  drain_buffer_.resize(64 * 1024);
  // Each read gets a fresh deadline, so a client that stops sending is closed after five seconds.
  stream_.expires_after(limits::kDrainTimeout);
  stream_.async_read_some(boost::asio::buffer(drain_buffer_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec || (self->drained_bytes_ += self->drain_buffer_.size()) > limits::kMaxDrainBytes) {
      beast::error_code ignored;
      // Closing both directions leaves no handler pending, so the last reference drops and the
      // session ends.
      self->stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
      return;
    }
    self->drain();
  });
}

}  // namespace gw
