// libFuzzer harness of what the host reads from the page and from the network outside the delivery
// formats: bridge messages and command arguments, URLs, the link and navigation rules, the sign-in
// callback, embedded path keys. The first byte picks the reader, the rest is its input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lib/commands.h"
#include "lib/embedded.h"
#include "lib/permissions.h"
#include "oauth/callback.h"
#include "policy/links.h"
#include "policy/navigation.h"
#include "policy/url.h"

namespace {

using namespace qm;

#define REQUIRE(condition)          \
  do {                              \
    if (!(condition)) std::abort(); \
  } while (0)

constexpr std::string_view kLaunchToken = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kState = "abcdefghijklmnopqrstuvwxyzABCDEF0123456789_-";

bool has_type(const Json& value, ArgType type) {
  switch (type) {
    case ArgType::kString: return value.is_string();
    case ArgType::kBoolean: return value.is_boolean();
    case ArgType::kInteger: return value.is_number_integer() || value.is_number_unsigned();
  }
  return false;
}

// The host's own command table with every handler replaced by a check: a handler only ever sees
// arguments of the declared names and types, and runs for nothing but the main window's page.
int handler_runs = 0;
std::vector<Command> checked_commands() {
  auto commands = host_commands();
  for (auto& command : commands) {
    command.runs_on_pool = false;
    command.handler = [specs = command.args](const Json& args, Services&) -> Result<Json> {
      for (const auto& spec : specs) REQUIRE(args.is_object() && args.contains(spec.name) && has_type(args[std::string(spec.name)], spec.type));
      ++handler_runs;
      return Json(nullptr);
    };
  }
  return commands;
}

CommandBridge& bridge() {
  static CommandBridge instance(PermissionSet(), checked_commands(), Services{}, nullptr, nullptr);
  return instance;
}

void bridge_message(std::string_view input, std::uint8_t how) {
  const bool right_token = how & 1;
  const bool main_window = how & 2;
  const bool app_origin = how & 4;
  int replies = 0;
  handler_runs = 0;
  bridge().call_raw(input, right_token ? kLaunchToken : "not-the-launch-token", main_window ? "main" : "other",
                    app_origin, [&](const Result<Json>& result) {
                      ++replies;
                      (void)reply_text(result);
                    });
  REQUIRE(replies == 1);
  if (!app_origin || !main_window) REQUIRE(handler_runs == 0);
  // A wrong launch token is refused unless the message carries the right one by chance (it cannot here).
  if (!right_token && input.find(kLaunchToken) == std::string_view::npos) REQUIRE(handler_runs == 0);
}

void url(std::string_view input) {
  const auto parsed = parse_url(input);
  if (parsed) {
    // The serialisation handed on is itself a URL that means the same.
    const auto again = parse_url(parsed->serialize());
    REQUIRE(again && again->serialize() == parsed->serialize() && again->origin() == parsed->origin());
    REQUIRE(!again->has_userinfo);
  }
  if (const auto host = normalize_host(input)) {
    const auto again = normalize_host(*host);
    REQUIRE(again && *again == *host);
  }
}

void links(std::string_view input) {
  static const LinkPolicy policy({"quillowmeade.example", "help.quillowmeade.example"},
                                 Origins{std::nullopt, std::string("http://127.0.0.1:5173"), std::string("http://127.0.0.1:54321")});
  static const NavigationRule navigation;
  if (const auto link = policy.check(input)) {
    const auto opened = parse_url(link.value());
    REQUIRE(opened && !opened->has_userinfo && !opened->fragment);
    REQUIRE(opened->scheme == "https" || opened->origin() == "http://127.0.0.1:5173" ||
            opened->origin() == "http://127.0.0.1:54321");
  }
  if (navigation.allows(input)) {
    const auto to = parse_url(input);
    REQUIRE(input == "about:blank" || (to && to->origin() == "quillowmeade://app"));
  }
}

void callback(std::string_view input) {
  (void)oauth::request_complete(input);
  if (const auto result = oauth::read_callback(input, kState)) {
    // A callback is only ever answered for the state this sign-in made.
    REQUIRE(input.find(kState) != std::string_view::npos);
    if (*result) REQUIRE(!result->value().empty() && result->value().size() <= oauth::kCodeMax);
    else REQUIRE(result->error().size() <= oauth::kProviderErrorMax * 4 + 64);
  }
  (void)oauth::valid_state(input);
}

void path_key(std::string_view input) {
  if (const auto key = table_key_for(input)) {
    REQUIRE(key->starts_with("/"));
    REQUIRE(key->find('\0') == std::string::npos && key->find('\\') == std::string::npos);
    REQUIRE(key->find("/../") == std::string::npos && !key->ends_with("/.."));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  switch (data[0] % 5) {
    case 0: bridge_message(input, data[1]); break;
    case 1: url(input); break;
    case 2: links(input); break;
    case 3: callback(input); break;
    default: path_key(input); break;
  }
  return 0;
}
