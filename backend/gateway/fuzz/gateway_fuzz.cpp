// libFuzzer harness of everything the gateway reads from outside. The first byte picks the reader,
// the rest is its input. Nothing may crash or throw, and what a reader accepts must obey its rules.
#include <boost/beast/http.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "caller.hpp"
#include "config.hpp"
#include "crypto.hpp"
#include "json_input.hpp"
#include "log.hpp"
#include "phoenix.hpp"
#include "realtime_rules.hpp"
#include "rest_service.hpp"
#include "router.hpp"
#include "static_files.hpp"
#include "url.hpp"

namespace {

using namespace gw;
namespace http = boost::beast::http;

#define REQUIRE(condition)                 \
  do {                                     \
    if (!(condition)) std::abort();        \
  } while (0)

constexpr std::int64_t kNow = 1'800'000'000;
const std::string kSecret = "fuzz-secret-fuzz-secret-fuzz-secret";

struct Fixture {
  Config config;
  Fixture() {
    REQUIRE(crypto_init());
    auto root = std::filesystem::temp_directory_path() / "quillowmeade-gateway-fuzz";
    std::filesystem::create_directories(root / "content" / "manifests");
    std::filesystem::create_directories(root / "updates");
    std::ofstream(root / "content" / "manifests" / "latest.json") << "{}";
    std::ofstream(root / "secret.txt") << "outside the served folders";
    config.content_dir = root / "content";
    config.updates_dir = root / "updates";
    config.jwt_secret = kSecret;
  }
};

const Fixture& fixture() {
  static const Fixture instance;
  return instance;
}

// Logged values never carry a control character, so no input can forge a log line.
void require_clean_log(std::string_view value) {
  for (unsigned char c : log_escape(value)) REQUIRE(c >= 0x20 && c != 0x7f);
}

// What a session does with one request, up to the database: the HTTP parser, the target, the route,
// the answers given without a worker (static files among them), the caller's key and token.
void http_request(std::string_view input) {
  http::request_parser<http::string_body> parser;
  parser.eager(true);
  parser.body_limit(64 * 1024);
  parser.header_limit(16 * 1024);
  boost::beast::error_code ec;
  parser.put(boost::asio::buffer(input.data(), input.size()), ec);
  if (ec || !parser.is_done()) return;
  auto& message = parser.get();
  auto raw_target = message.target();
  auto target = parse_target(std::string_view(raw_target.data(), raw_target.size()));
  if (!target) return;
  Request request;
  request.method = std::string(message.method_string());
  request.path = target->path;
  request.query = std::move(target->query);
  for (const auto& field : message) {
    std::string name(field.name_string());
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    request.headers[name] = std::string(field.value());
  }
  request.body = message.body();
  require_clean_log(request.method);
  require_clean_log(request.path);
  Route r = route(request.method, request.path);
  (void)lane(r.kind);
  (void)route_label(r.kind);
  if (r.kind == RouteKind::ContentFile || r.kind == RouteKind::UpdateFile) {
    if (auto path = resolve_static_path("/served", r.name)) {
      for (const auto& part : std::filesystem::path(r.name)) REQUIRE(part != ".." && part != ".");
      REQUIRE(path->string().starts_with("/served/"));
    }
  }
  if (r.kind == RouteKind::ContentFile) {
    auto answer = serve_static(fixture().config.content_dir, r.name, request.method == "HEAD");
    // Only the one file below the content folder is ever served, never the secret beside it.
    REQUIRE(answer.status != 200 || r.name == "manifests/latest.json");
  }
  auto caller = identify_caller(request, fixture().config.public_key, kSecret, kNow);
  if (auto* who = std::get_if<Caller>(&caller)) (void)who->user_id();
}

void target_and_form(std::string_view input) {
  if (auto target = parse_target(input)) {
    REQUIRE(target->path.starts_with("/"));
    for (const auto& [key, value] : target->query) (void)percent_encode(key + value);
  }
  for (bool form : {false, true}) {
    if (auto decoded = percent_decode(input, form)) {
      // Encoding what was decoded and decoding it again gives it back.
      auto again = percent_decode(percent_encode(*decoded), false);
      REQUIRE(again && *again == *decoded);
    }
  }
  (void)parse_form(input);
}

void realtime_frame(std::string_view input, bool binary) {
  std::string why;
  auto message = binary ? decode_binary_frame(input, &why) : decode_text_frame(input, &why);
  if (!message) return;
  // What the gateway sends back about a frame decodes to the same topic and event.
  auto echoed = decode_text_frame(encode_frame(reply(*message, "ok", message->payload)));
  REQUIRE(echoed && echoed->topic == message->topic && echoed->event == "phx_reply");
  require_clean_log(message->topic);
  (void)sub_topic(message->topic);
  (void)string_or(message->payload, "access_token", "");
  (void)bool_or(message->payload, "private", false);
  int next_id = 1;
  auto join = parse_join(message->payload, next_id);
  if (auto* settings = std::get_if<JoinSettings>(&join)) {
    auto key = presence_key_for("3f0c9a3e-0000-4000-8000-000000000001", settings->presence_key, 7);
    REQUIRE(!key || *key == "3f0c9a3e-0000-4000-8000-000000000001");
  }
}

void token(std::string_view input) {
  // As given: a bearer token only the secret's holder can make, so nothing fuzzed may pass as a player.
  auto caller = caller_from_token(std::string(input), fixture().config.public_key, kSecret, kNow);
  if (auto* who = std::get_if<Caller>(&caller)) REQUIRE(who->role == "anon");
  // Signed with the secret: whatever the claims hold, reading them never throws.
  auto claims = read_json(input);
  if (claims.ok() && claims.value.is_object()) {
    auto signed_token = sign_token(claims.value, kSecret);
    auto read = caller_from_token(signed_token, fixture().config.public_key, kSecret, kNow);
    if (auto* who = std::get_if<Caller>(&read)) {
      REQUIRE(who->role == "anon" || who->role == "authenticated" || who->role == "service_role");
      (void)who->user_id();
      (void)who->expired(kNow);
    }
  }
}

void rest_filter(std::string_view input) {
  auto built = build_table_query("news_posts", parse_form(input), 100);
  if (auto* query = std::get_if<TableQuery>(&built)) {
    // Values only ever travel as parameters: the statement holds nothing a caller wrote but identifiers.
    // (The one literal is the gateway's own empty-array default.)
    std::string sql = query->sql;
    for (auto at = sql.find("'[]'::jsonb"); at != std::string::npos; at = sql.find("'[]'::jsonb")) sql.erase(at, 11);
    REQUIRE(sql.find(';') == std::string::npos && sql.find('\'') == std::string::npos && sql.find("--") == std::string::npos);
    std::size_t placeholders = 0;
    for (std::size_t i = 0; i + 1 < query->sql.size(); i++) placeholders += query->sql[i] == '$';
    REQUIRE(placeholders == query->params.size());
  }
}

void json_reader(std::string_view input) {
  for (std::size_t depth : {std::size_t{3}, limits::kMaxJsonDepth}) {
    auto read = read_json(input, depth);
    if (!read.ok()) continue;
    REQUIRE(json_depth(read.value) <= depth);
    (void)read.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (auto change = parse_row_change(std::string(input))) {
    ChangeSubscription all{1, "*", "*", "*", "", "", ""};
    (void)subscription_matches(all, *change);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  (void)fixture();
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 7) {
    case 0: http_request(input); break;
    case 1: target_and_form(input); break;
    case 2: realtime_frame(input, false); break;
    case 3: realtime_frame(input, true); break;
    case 4: token(input); break;
    case 5: rest_filter(input); break;
    default: json_reader(input); break;
  }
  return 0;
}
