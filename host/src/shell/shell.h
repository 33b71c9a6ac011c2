// The one thin interface between the host and the window system. The GTK/WebKit backend only
// translates: every rule it applies comes from the handlers the host gives it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lib/commands.h"
#include "lib/embedded.h"

namespace qm {

struct WindowConfig {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  std::string background;  // "#rrggbb"
  bool decorations = true;
  std::string start_url;
};

struct WindowHandlers {
  // Every navigation of the web view: true lets it happen.
  std::function<bool(std::string_view url)> navigation;
  // A request for a new window: it is always denied; this decides what else happens.
  std::function<void(std::string_view url)> new_window;
  // Every resize or state change of the window, with whether it is minimized now.
  std::function<void(bool minimized)> resized;
  // The window was asked to close (close button, window manager): true holds the close open.
  std::function<bool()> close_requested;
  // One raw message from the page's bridge, with whether the window shows the app's own origin.
  std::function<void(std::string_view raw, bool on_app_origin, Reply reply)> command;
};

struct ShellOptions {
  EmbeddedTable web;
  EmbeddedTable icons;
  std::string content_security_policy;
  std::string bridge_script;  // with the launch token filled in
  std::string launch_token;
  // Large embedded files are decompressed here rather than on the main loop.
  Executor* pool = nullptr;
};

class Shell {
 public:
  virtual ~Shell() = default;
  virtual Status create_window(const WindowConfig& config, WindowHandlers handlers) = 0;
  virtual WindowOps& window() = 0;
  virtual Executor& main_loop() = 0;
  // Runs `work` on the main loop after `delay`.
  virtual void post_after(std::chrono::milliseconds delay, std::function<void()> work) = 0;
  // Delivers a host event to the page's listeners; callable from any thread.
  virtual void emit(const std::string& event, const Json& payload) = 0;
  // Runs `setup` once, then the event loop until the last window closes.
  virtual Status run(const std::function<Status()>& setup) = 0;
};

std::unique_ptr<Shell> make_gtk_shell(ShellOptions options);

// Desktop-test seams, real only in quillowmeade-testhost (see test_hooks.cc): a link opener that
// records instead of opening, and a script channel on standard input.
std::unique_ptr<LinkOpener> make_test_link_opener();
void attach_test_hooks(void* web_view);

}  // namespace qm
