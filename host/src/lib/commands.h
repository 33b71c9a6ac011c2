// The command bridge: the page's calls arrive here, are checked (caller, permission, arguments) and
// answered by pure handlers over injected services. No exception ever leaves `CommandBridge::call`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/build_constants.h"
#include "lib/events.h"
#include "lib/permissions.h"
#include "lib/result.h"
#include "lib/state.h"
#include "policy/links.h"
#include "updates/updater.h"

namespace qm {

using Json = nlohmann::json;

// Opens addresses outside the game: the user's browser for links, the file manager for folders.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual bool open_url(const std::string& url) = 0;
  virtual bool open_folder(const std::filesystem::path& folder) = 0;
};

// The main window's operations; called on the main loop.
class WindowOps {
 public:
  virtual ~WindowOps() = default;
  virtual Status close() = 0;
  virtual Status destroy() = 0;
  virtual Status minimize() = 0;
  virtual Status toggle_maximize() = 0;
  virtual Result<bool> is_fullscreen() = 0;
  virtual Status set_fullscreen(bool fullscreen) = 0;
  virtual Status set_decorations(bool decorations) = 0;
  virtual Status start_dragging() = 0;
  // Restores the window if minimized and gives it the focus.
  virtual Status present() = 0;
  // Hides the window while an installer starts the new program, and shows it again if it did not.
  virtual Status set_visible(bool visible) = 0;
};


struct Services {
  const BuildConstants* build = nullptr;
  const LinkPolicy* links = nullptr;
  const UpdateSettings* updates = nullptr;
  LinkOpener* opener = nullptr;
  WindowOps* window = nullptr;
  EventHub* events = nullptr;
  std::function<std::optional<std::filesystem::path>()> executable_path;
  // The shared state registered at start (OAuth is reached through it).
  const StateRegistry* state = nullptr;
  // Restores the main window if minimized and focuses it; callable from any thread.
  std::function<void()> bring_to_front;
  // Puts a verified release in place of the program (none: installs answer an "install" error).
  Installer* installer = nullptr;
  // Hides or shows the main window; callable from any thread.
  std::function<void(bool visible)> show_window;
};

enum class ArgType { kString, kBoolean, kInteger };

struct ArgSpec {
  std::string_view name;
  ArgType type;
};

using Handler = std::function<Result<Json>(const Json& args, Services& services)>;

struct Command {
  std::string name;
  std::vector<ArgSpec> args;
  // Commands that wait on the network or the disk run on the worker pool; the rest on the main
  // loop.
  bool runs_on_pool = false;
  Handler handler;
};

// Who is calling: the window's label, and whether the message came from that window's top frame on
// the app's own origin (it carried the launch token and the window shows quillowmeade://app).
struct Caller {
  std::string window_label;
  bool top_frame_on_app_origin = false;
};

// Runs work somewhere: the worker pool, or the main loop.
class Executor {
 public:
  virtual ~Executor() = default;
  virtual void post(std::function<void()> work) = 0;
};

using Reply = std::function<void(const Result<Json>& result)>;

class CommandBridge {
 public:
  CommandBridge(PermissionSet permissions, std::vector<Command> commands, Services services,
                Executor* pool, Executor* main_loop);

  // Checks and runs one call; `reply` is called exactly once, on the main loop.
  void call(const Caller& caller, std::string_view command, const Json& args, Reply reply);

  // One raw message from the page's bridge script: {"token", "command", "args"}.
  void call_raw(std::string_view raw, std::string_view launch_token, std::string_view window_label,
                bool window_on_app_origin, Reply reply);

 private:
  PermissionSet permissions_;
  std::map<std::string, Command, std::less<>> commands_;
  Services services_;
  Executor* pool_;
  Executor* main_loop_;
};

// The full command table: the host commands, the event service and the window operations.
std::vector<Command> host_commands();

// Runs a handler so that nothing escapes: an exception becomes an error reply.
Result<Json> run_guarded(const Handler& handler, const Json& args, Services& services);

// The reply envelope the page's bridge script reads: {"value": …}, {"error": "…"}, or for raw bytes
// {"bytes": "<standard Base64>"}, which the script hands to the caller as an ArrayBuffer.
std::string reply_text(const Result<Json>& result);

// Compares the launch token in constant time.
bool same_token(std::string_view a, std::string_view b);

}  // namespace qm
