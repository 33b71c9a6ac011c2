/*
 * Turns the page's bridge messages into host actions. host_commands builds the table of named
 * commands, each with typed argument specs, a flag for running on the worker pool, and a handler
 * that reaches the host only through Services. CommandBridge keys that table by name. call_raw
 * parses a raw message and checks the launch token. call then checks the caller's origin, the
 * window's permission and the argument types, and runs the handler inline or on the pool. A pooled
 * handler's reply is posted back to the main loop. reply_text turns a handler's result into the
 * JSON text the page receives.
 */
#include "lib/commands.h"

#include <exception>
#include <stdexcept>
#include <thread>

#include "content/fetch.h"
#include "lib/crypto.h"

namespace qm {
namespace {

// Every refusal by the bridge starts with "refused: ", so the page can tell a rejected call from
// one that ran and failed.
Error refused(std::string_view why) { return Error{"refused: " + std::string(why)}; }

// Keeps page-provided names short and printable before they appear in an error text.
std::string printable(std::string_view text) {
  // Only the first 64 bytes are kept, and each byte outside 0x20–0x7e becomes '?'. For example
  // "a\nb" becomes "a?b", and each byte of a multi-byte UTF-8 character becomes its own '?'.
  std::string out;
  for (const char c : text.substr(0, 64)) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte >= 0x20 && byte < 0x7f ? c : '?');
  }
  return out;
}

// Only used to name the expected type in the error text of check_arguments.
std::string_view type_name(ArgType type) {
  switch (type) {
    case ArgType::kString:
      return "a string";
    case ArgType::kBoolean:
      return "a boolean";
    case ArgType::kInteger:
      return "an integer";
  }
  return "a value";
}

// JSON numbers written with a fraction or exponent, such as 1.0, parse as floating point, so they
// fail an integer spec.
bool has_type(const Json& value, ArgType type) {
  switch (type) {
    case ArgType::kString:
      return value.is_string();
    case ArgType::kBoolean:
      return value.is_boolean();
    case ArgType::kInteger:
      return value.is_number_integer();
  }
  return false;
}

// The bridge's own check of the arguments, so a handler only ever sees what it declared.
Status check_arguments(const Command& command, const Json& args) {
  // A null args value passes this test, but any declared argument then counts as missing. A
  // command with no specs therefore accepts null or any object, and extra keys are ignored.
  if (!args.is_null() && !args.is_object()) {
    return Error{"invalid arguments: " + command.name + " takes an object of named arguments"};
  }
  for (const auto& spec : command.args) {
    // The missing test must short-circuit before the lookup, because the library forbids
    // operator[] on a const object with an absent key.
    const auto missing = args.is_null() || !args.contains(spec.name);
    if (missing || !has_type(args[std::string(spec.name)], spec.type)) {
      return Error{"invalid arguments: " + command.name + " needs `" + std::string(spec.name) +
                   "` as " + std::string(type_name(spec.type))};
    }
  }
  return ok_status();
}

// Adapts a Status-returning operation to a handler result: success becomes JSON null, failure
// keeps its text.
Result<Json> from_status(const Status& status) {
  if (!status) {
    return Error{status.error()};
  }
  return Json(nullptr);
}

// The logic_error thrown here reaches the page through run_guarded as an "internal: " error, not
// as a crash.
OAuth& sign_in_state(const Services& services) {
  if (services.state == nullptr) {
    throw std::logic_error("the sign-in state is not registered");
  }
  return services.state->get<OAuth>();
}

// Same pattern as sign_in_state for any registered type; `name` only appears in the error text.
template <class T>
T& shared(const Services& services, const char* name) {
  if (services.state == nullptr) {
    throw std::logic_error(std::string("the shared state is not registered: ") + name);
  }
  return services.state->get<T>();
}

// A fresh context is built for each update command from the shared Updates and Content state.
// Progress events are wired only when an event hub exists, and the pause sleeps whichever thread
// runs the handler, which is a pool worker for the pooled update commands.
UpdateContext update_context(Services& services) {
  UpdateContext context;
  context.state = &shared<Updates>(services, "Updates");
  context.client = &shared<Content>(services, "Content");
  context.settings = services.updates;
  context.current_version = std::string(services.build->version);
  if (services.events != nullptr) {
    context.emit_progress = [events = services.events](const Json& payload) {
      events->emit("app-update-progress", payload);
    };
  }
  context.pause = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
  context.installer = services.installer;
  context.show_window = services.show_window;
  return context;
}

// Binds a WindowOps member function that takes no arguments into a command that runs inline, not
// on the pool.
Command window_op(std::string name, Status (WindowOps::*op)()) {
  return Command{std::move(name), {}, false, [op](const Json&, Services& services) {
                   return from_status((services.window->*op)());
                 }};
}

}  // namespace

// Catches every exception, so a throwing handler still yields exactly one reply, prefixed
// "internal: ".
Result<Json> run_guarded(const Handler& handler, const Json& args, Services& services) {
  try {
    return handler(args, services);
  } catch (const std::exception& error) {
    return Error{std::string("internal: ") + error.what()};
  } catch (...) {
    return Error{"internal: unexpected failure"};
  }
}

// The reply has one of three shapes: {"error": text}, {"bytes": Base64} for binary values, or
// {"value": json}. The replace handler substitutes U+FFFD for invalid UTF-8 instead of throwing
// while dumping.
std::string reply_text(const Result<Json>& result) {
  if (!result.ok()) {
    return Json{{"error", result.error()}}.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  const Json& value = result.value();
  // Binary values come from content_fetch. Base64 output is plain ASCII, so this dump needs no
  // replace handler.
  if (value.is_binary()) {
    const auto& bytes = value.get_binary();
    return Json{{"bytes", base64_encode(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                         bytes.size()))}}
        .dump();
  }
  return Json{{"value", value}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An empty token never matches, even against another empty one. Lengths are compared openly.
// Equal-length tokens are compared by OR-ing the XOR of every byte, so the loop runs to the end
// wherever the first difference lies.
bool same_token(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) {
    return false;
  }
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

std::vector<Command> host_commands() {
  std::vector<Command> commands;
  // Each entry lists its name, its argument specs, whether it runs on the pool, and its handler.
  commands.push_back(
      {"desktop_info", {}, false, [](const Json&, Services& services) -> Result<Json> {
         return Json{{"version", services.build->version}, {"flavor", services.build->flavor}};
       }});
  commands.push_back(
      {"app_update_info", {}, false, [](const Json&, Services& services) -> Result<Json> {
         // The endpoint is null when no update endpoint was configured; only the first endpoint is
         // reported.
         Json endpoint = nullptr;
         if (services.updates != nullptr && !services.updates->endpoints.empty()) {
           endpoint = services.updates->endpoints.front();
         }
         return Json{{"endpoint", endpoint}, {"channel", services.build->update_channel}};
       }});
  commands.push_back({"open_external",
                      {{"url", ArgType::kString}},
                      false,
                      [](const Json& args, Services& services) -> Result<Json> {
                        // The link policy decides first; the opener only ever receives the URL the
                        // policy returned.
                        auto target = services.links->check(args.at("url").get<std::string>());
                        if (!target) {
                          return Error{target.error()};
                        }
                        if (!services.opener->open_url(target.value())) {
                          return Error{"could not open the browser"};
                        }
                        return Json(nullptr);
                      }});
  commands.push_back(
      {"open_install_folder", {}, false, [](const Json&, Services& services) -> Result<Json> {
         // executable_path is a callable that may be empty; an empty, rootless or failed result
         // all give the same error.
         const auto executable =
             services.executable_path ? services.executable_path() : std::nullopt;
         if (!executable || executable->empty() || !executable->has_parent_path()) {
           return Error{"the install folder is unknown"};
         }
         if (!services.opener->open_folder(executable->parent_path())) {
           return Error{"could not open the folder"};
         }
         return Json(nullptr);
       }});
  // The release channel: a check, a download that blocks one pool worker until it ends or is
  // cancelled, and the cancel itself, which answers at once.
  commands.push_back({"app_update_check", {}, true, [](const Json&, Services& services) {
                        return app_update_check(update_context(services));
                      }});
  commands.push_back({"app_update_install", {}, true, [](const Json&, Services& services) {
                        return app_update_install(update_context(services));
                      }});
  commands.push_back(
      {"app_update_cancel", {}, false, [](const Json&, Services& services) -> Result<Json> {
         // Runs inline, so a cancel is answered even while app_update_install holds a pool worker.
         app_update_cancel(shared<Updates>(services, "Updates"));
         return Json(nullptr);
       }});
  // One restricted GET on the content origin; the page gets the raw body.
  commands.push_back({"content_fetch",
                      {{"url", ArgType::kString}},
                      true,
                      [](const Json& args, Services& services) -> Result<Json> {
                        const auto& origins = shared<Origins>(services, "Origins");
                        // The URL must pass the content-origin check before any request is made;
                        // the body comes back as binary, so the page receives it as Base64.
                        const auto url = check_content_url(args.at("url").get<std::string>(),
                                                           origins.content_origin);
                        if (!url) {
                          return Error{url.error()};
                        }
                        auto body = fetch_body(shared<Content>(services, "Content"), url.value());
                        if (!body) {
                          return Error{body.error()};
                        }
                        const auto& bytes = body.value();
                        return Json::binary(Json::binary_t::container_type(bytes.begin(), bytes.end()));
                      }});
  // The browser sign-in. `oauth_wait` blocks one pool worker until the result or its limit.
  commands.push_back({"oauth_listen",
                      {{"state", ArgType::kString}},
                      true,
                      [](const Json& args, Services& services) -> Result<Json> {
                        // The page supplies the state value; the result is the listening port, as
                        // a number.
                        auto port = oauth_listen(sign_in_state(services),
                                                 args.at("state").get<std::string>(),
                                                 services.bring_to_front);
                        if (!port) {
                          return Error{port.error()};
                        }
                        return Json(port.value());
                      }});
  commands.push_back({"oauth_wait", {}, true, [](const Json&, Services& services) -> Result<Json> {
                        auto code = oauth_wait(sign_in_state(services));
                        if (!code) {
                          return Error{code.error()};
                        }
                        return Json(std::move(code).value());
                      }});

  commands.push_back({"event:listen",
                      {{"event", ArgType::kString}},
                      false,
                      [](const Json& args, Services& services) -> Result<Json> {
                        auto id = services.events->listen(args.at("event").get<std::string>());
                        if (!id) {
                          return Error{id.error()};
                        }
                        return Json(id.value());
                      }});
  commands.push_back({"event:unlisten",
                      {{"event", ArgType::kString}, {"id", ArgType::kInteger}},
                      false,
                      [](const Json& args, Services& services) -> Result<Json> {
                        // Zero and negative ids are rejected before the cast to unsigned, so -1
                        // cannot turn into a huge id.
                        const auto id = args.at("id").get<std::int64_t>();
                        if (id <= 0) {
                          return Error{"none: no such listener"};
                        }
                        return from_status(services.events->unlisten(
                            args.at("event").get<std::string>(), static_cast<std::uint64_t>(id)));
                      }});

  // These five take no arguments and report only success or failure.
  commands.push_back(window_op("window:close", &WindowOps::close));
  commands.push_back(window_op("window:destroy", &WindowOps::destroy));
  commands.push_back(window_op("window:minimize", &WindowOps::minimize));
  commands.push_back(window_op("window:toggle_maximize", &WindowOps::toggle_maximize));
  commands.push_back(window_op("window:start_dragging", &WindowOps::start_dragging));
  commands.push_back(
      {"window:is_fullscreen", {}, false, [](const Json&, Services& services) -> Result<Json> {
         auto fullscreen = services.window->is_fullscreen();
         if (!fullscreen) {
           return Error{fullscreen.error()};
         }
         return Json(fullscreen.value());
       }});
  commands.push_back({"window:set_fullscreen",
                      {{"fullscreen", ArgType::kBoolean}},
                      false,
                      [](const Json& args, Services& services) {
                        return from_status(
                            services.window->set_fullscreen(args.at("fullscreen").get<bool>()));
                      }});
  commands.push_back({"window:set_decorations",
                      {{"decorations", ArgType::kBoolean}},
                      false,
                      [](const Json& args, Services& services) {
                        return from_status(
                            services.window->set_decorations(args.at("decorations").get<bool>()));
                      }});
  return commands;
}

CommandBridge::CommandBridge(PermissionSet permissions, std::vector<Command> commands,
                             Services services, Executor* pool, Executor* main_loop)
    : permissions_(permissions),
      services_(std::move(services)),
      pool_(pool),
      main_loop_(main_loop) {
  // The name is copied before the command is moved, because after the move the command's own name
  // string may be empty.
  for (auto& command : commands) {
    auto name = command.name;
    commands_.emplace(std::move(name), std::move(command));
  }
}

void CommandBridge::call(const Caller& caller, std::string_view name, const Json& args,
                         Reply reply) {
  // Exceptions thrown by the reply are swallowed, so the caller's loop never unwinds.
  auto answer = [&](const Result<Json>& result) {
    try {
      reply(result);
    } catch (...) {  // a reply must never unwind into the caller's event loop
    }
  };
  // Checked first: a caller that fails the origin or token test learns nothing about which
  // commands exist.
  if (!caller.top_frame_on_app_origin) {
    answer(refused("the caller is not the game's own page"));
    return;
  }
  const auto it = commands_.find(name);
  // Unknown commands and commands this window may not use give the same text.
  if (it == commands_.end() || !permissions_.allows(caller.window_label, name)) {
    answer(refused("command not allowed: " + printable(name)));
    return;
  }
  const Command& command = it->second;
  if (auto checked = check_arguments(command, args); !checked) {
    answer(Error{checked.error()});
    return;
  }
  // Commands not marked for the pool, and every command when either executor is missing, run on
  // the calling thread.
  if (!command.runs_on_pool || pool_ == nullptr || main_loop_ == nullptr) {
    answer(run_guarded(command.handler, args, services_));
    return;
  }
  try {
    // The handler and args are copied into the task, but `this` is captured, so the bridge must
    // outlive queued work; run() in app.cc stops the pool before the bridge is destroyed.
    pool_->post([this, handler = command.handler, args, reply]() mutable {
      // The result is held by a shared pointer so the main-loop task stays copyable; its reply is
      // moved along, as is the handler's reply.
      auto result = std::make_shared<Result<Json>>(run_guarded(handler, args, services_));
      main_loop_->post([result, reply = std::move(reply)] {
        try {
          reply(*result);
        } catch (...) {
        }
      });
    });
  } catch (const std::exception& error) {
    // If posting to the pool throws, the caller is answered inline and the handler never runs.
    answer(Error{std::string("internal: ") + error.what()});
  }
}

// Levels of objects and arrays a bridge message may hold; real calls use three at most.
constexpr int kMaxMessageDepth = 32;

void CommandBridge::call_raw(std::string_view raw, std::string_view launch_token,
                             std::string_view window_label, bool window_on_app_origin,
                             Reply reply) {
  // Any parse failure, including the depth limit, leaves the message null, which is then answered
  // as a malformed call.
  Json message;
  try {
    // Nesting is bounded while parsing: copying or freeing a value recurses once per level, so a
    // message nested deeper than any real call would overflow the stack.
    message = Json::parse(raw, [](int depth, Json::parse_event_t event, Json&) {
      // The callback's depth is checked as each object or array opens; at depth 32 it throws,
      // which aborts the parse.
      if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
          depth >= kMaxMessageDepth) {
        throw std::invalid_argument("nested too deep");
      }
      return true;
    });
  } catch (const std::exception&) {
    message = nullptr;
  }
  // The command field must be a string; token and args are optional at this stage.
  if (!message.is_object() || !message.contains("command") || !message["command"].is_string()) {
    try {
      reply(Error{"refused: malformed call"});
    } catch (...) {
    }
    return;
  }
  // A missing or non-string token counts as a wrong token. The call still goes through call, where
  // it is refused as not coming from the game's page.
  const bool token_ok = message.contains("token") && message["token"].is_string() &&
                        same_token(message["token"].get<std::string>(), launch_token);
  const Caller caller{std::string(window_label), token_ok && window_on_app_origin};
  // Missing args become null, which check_arguments accepts only for commands without specs.
  const Json args = message.contains("args") ? message["args"] : Json(nullptr);
  call(caller, message["command"].get<std::string>(), args, std::move(reply));
}

}  // namespace qm
