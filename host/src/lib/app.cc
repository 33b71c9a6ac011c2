#include "lib/app.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "lib/build_constants.h"
#include "lib/close_gate.h"
#include "lib/commands.h"
#include "lib/embedded.h"
#include "lib/permissions.h"
#include "lib/state.h"
#include "lib/thread_pool.h"
#include "policy/csp.h"
#include "policy/links.h"
#include "policy/navigation.h"
#include "policy/origins.h"
#include "shell/gio_link_opener.h"
#include "shell/shell.h"
#include "updates/installer.h"

namespace qm {
namespace {

constexpr std::size_t kContextStack = 8U << 20U;
// Content fetches (up to six at once), a release download and a waiting sign-in can overlap.
constexpr unsigned kWorkers = 4;

[[noreturn]] void abort_with(const std::string& message) {
  std::fprintf(stderr, "[desktop] %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

// What the shell is built from: window configuration, embedded files, permissions.
struct AppContext {
  std::vector<WindowConfig> windows;
  EmbeddedTable web = embedded_web();
  EmbeddedTable icons = embedded_icons();
  PermissionSet permissions;
};

Result<AppContext> build_context() {
  AppContext context;
  context.windows.push_back(WindowConfig{
      .label = "main",
      .title = std::string(build_constants().product_name),
      .width = 1280,
      .height = 720,
      .min_width = 960,
      .min_height = 540,
      .background = "#1a2a1f",
      .decorations = false,
      .start_url = std::string(kStartPage),
  });
  if (context.web.find("/index.html") == nullptr) {
    return Error{"the embedded files have no /index.html"};
  }
  return context;
}

// The context is built on its own thread with a large stack, as a generated context can be deep.
AppContext build_context_on_large_stack() {
  struct Job {
    std::optional<Result<AppContext>> result;
  } job;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStack);
  pthread_t thread;
  const int created = pthread_create(
      &thread, &attributes,
      [](void* data) -> void* {
        auto* pending = static_cast<Job*>(data);
        try {
          pending->result = build_context();
        } catch (const std::exception& error) {
          pending->result = Error{error.what()};
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  if (created != 0) {
    abort_with("unable to create thread with 8MiB stack");
  }
  pthread_join(thread, nullptr);
  if (!job.result || !job.result->ok()) {
    abort_with("could not build the application context: " +
               (job.result ? job.result->error() : std::string("no result")));
  }
  return std::move(*job.result).value();
}

std::string launch_token() {
  std::random_device source;  // getrandom(2) underneath
  std::string token;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) {
    const auto byte = source() & 0xffU;
    token += kHex[byte >> 4U];
    token += kHex[byte & 0xfU];
  }
  return token;
}

std::optional<std::filesystem::path> executable_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) {
    return std::nullopt;
  }
  return path;
}

std::string bridge_script(const std::string& token) {
  std::string script(build_constants().bridge_script);
  const std::string placeholder = "__QUILLOWMEADE_TOKEN__";
  if (const auto at = script.find(placeholder); at != std::string::npos) {
    script.replace(at, placeholder.size(), token);
  }
  return script;
}

}  // namespace

int run() {
  const BuildConstants& constants = build_constants();

  // 1. The origins.
  const Origins origins = Origins::from_build(constants);

  // 2. The link-opening service, then the application-update service.
  std::unique_ptr<LinkOpener> opener = make_test_link_opener();
  if (!opener) {
    opener = std::make_unique<GioLinkOpener>();
  }
  UpdateSettings updates;
  if (!constants.update_endpoint.empty()) {
    updates.endpoints.emplace_back(constants.update_endpoint);
  }
  updates.public_key = std::string(constants.update_public_key);

  // 3. The shared state.
  StateRegistry state;
  if (auto registered = register_shared_state(state, constants, origins); !registered) {
    abort_with(registered.error());
  }

  // 4. The window-event handler, the setup step and the command handler.
  const std::string token = launch_token();
  const LinkPolicy links(constants.trusted_link_hosts, origins);
  const NavigationRule navigation(parse_origin(constants.dev_origin));
  EventHub events;
  ThreadPool pool(kWorkers);
  std::unique_ptr<Shell> shell;
  std::unique_ptr<CommandBridge> bridge;

  WindowHandlers handlers;
  handlers.navigation = [&navigation](std::string_view url) {
    if (navigation.allows(url)) {
      return true;
    }
    std::fprintf(stderr, "[desktop] navigation refused: %.*s\n", static_cast<int>(url.size()),
                 url.data());
    return false;
  };
  handlers.new_window = [&links, &opener](std::string_view url) {
    const auto target = links.check(url);
    if (!target || !opener->open_url(target.value())) {
      std::fprintf(stderr, "[desktop] new window refused: %.*s\n", static_cast<int>(url.size()),
                   url.data());
    }
  };
  handlers.resized = [&state, &events](bool minimized) {
    if (const auto changed = state.get<Minimized>().observe(minimized)) {
      events.emit("window-minimized", *changed);
    }
  };
  // Closing the window first tells the page, which saves and then destroys the window itself.
  CloseGate close_gate;
  handlers.close_requested = [&close_gate, &events, &shell] {
    switch (close_gate.request(events.listener_count("window-close-requested") > 0)) {
      case CloseGate::Decision::kCloseNow:
        return false;
      case CloseGate::Decision::kTellPage:
        events.emit("window-close-requested", nullptr);
        shell->post_after(kCloseGrace, [&close_gate, &shell] {
          if (close_gate.expired()) {
            std::fprintf(stderr, "[desktop] the page did not close the window in time\n");
            (void)shell->window().destroy();
          }
        });
        return true;
      case CloseGate::Decision::kKeepHolding:
        return true;
    }
    return false;
  };
  handlers.command = [&bridge, &token](std::string_view raw, bool on_app_origin, Reply reply) {
    bridge->call_raw(raw, token, "main", on_app_origin, std::move(reply));
  };

  // 5. The application context, on a thread with an 8 MiB stack.
  AppContext context = build_context_on_large_stack();

  shell = make_gtk_shell(ShellOptions{
      .web = context.web,
      .icons = context.icons,
      .content_security_policy = build_csp(origins),
      .bridge_script = bridge_script(token),
      .launch_token = token,
      .pool = &pool,
  });
  events.set_sink(
      [&shell](const std::string& event, const Json& payload) { shell->emit(event, payload); });
  // A verified release replaces the files beside this executable; once the new program confirms
  // its start, this one closes its window and ends.
  std::unique_ptr<FileInstaller> installer;
  if (const auto program = executable_path()) {
    installer = std::make_unique<FileInstaller>(FileInstaller::Options{
        .program = *program,
        .took_over =
            [&shell] {
              shell->main_loop().post([&shell] { (void)shell->window().destroy(); });
            }});
  }
  bridge = std::make_unique<CommandBridge>(
      context.permissions, host_commands(),
      Services{
          .build = &constants,
          .links = &links,
          .updates = &updates,
          .opener = opener.get(),
          .window = &shell->window(),
          .events = &events,
          .executable_path = executable_path,
          .state = &state,
          .bring_to_front =
              [&shell] { shell->main_loop().post([&shell] { (void)shell->window().present(); }); },
          .installer = installer.get(),
          .show_window =
              [&shell](bool visible) {
                shell->main_loop().post([&shell, visible] { (void)shell->window().set_visible(visible); });
              }},
      &pool, &shell->main_loop());

  const auto setup = [&]() -> Status {
    const auto main = std::find_if(context.windows.begin(), context.windows.end(),
                                   [](const WindowConfig& w) { return w.label == "main"; });
    if (main == context.windows.end()) {
      std::fprintf(stderr, "[desktop] setup failed: the configuration has no main window\n");
      std::exit(EXIT_FAILURE);
    }
    auto created = shell->create_window(*main, handlers);
    if (created) {
      confirm_started();  // when an installer started this program, it may now end the old one
    }
    return created;
  };

  // 6. Run.
  if (auto ran = shell->run(setup); !ran) {
    std::fprintf(stderr, "[desktop] %s\n", ran.error().c_str());
    abort_with("error while running Quillowmeade");
  }
  // Work still on the pool refers to the shell and the bridge: let it finish while both exist.
  // A sign-in still waited on ends first, so its worker is free.
  state.get<OAuth>().shutdown();
  pool.stop();
  events.set_sink(nullptr);
  return EXIT_SUCCESS;
}

}  // namespace qm
