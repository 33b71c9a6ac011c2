/*
 * Tests the command bridge end to end with recording fakes. RecordingOpener and RecordingWindow
 * capture what handlers ask of the desktop. Two QueueExecutors stand in for the worker pool and
 * the main loop, so each test decides when posted work runs. The Bridge fixture builds a
 * CommandBridge from host_commands() and Services that point at these fakes. call() issues one
 * command, drains the pool and then the main loop, and returns the single reply. The tests cover
 * permission and caller checks that run before any handler, argument validation, thrown
 * exceptions, reply threading, window routing, event listening, and the raw message path with its
 * token and nesting checks.
 */
#include "lib/commands.h"

#include <gtest/gtest.h>

#include <deque>

namespace qm {
namespace {

// The launch token that call_raw is told to expect. Each bad raw message either leaves it out,
// empties it, changes its last character or gives it as a number.
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

// Records every URL and folder it is asked to open and answers with `works`. A test can then check
// what a handler passed on, and also make the platform call fail.
class RecordingOpener : public LinkOpener {
 public:
  bool open_url(const std::string& url) override {
    urls.push_back(url);
    return works;
  }
  bool open_folder(const std::filesystem::path& folder) override {
    folders.push_back(folder);
    return works;
  }
  std::vector<std::string> urls;
  std::vector<std::filesystem::path> folders;
  bool works = true;
};

// Logs each operation name in `ops`. start_dragging fails instead, so a test can see an error from
// the window reach the page unchanged. is_fullscreen reports whatever set_fullscreen last stored.
class RecordingWindow : public WindowOps {
 public:
  Status close() override { return record("close"); }
  Status destroy() override { return record("destroy"); }
  Status minimize() override { return record("minimize"); }
  Status toggle_maximize() override { return record("toggle_maximize"); }
  Result<bool> is_fullscreen() override { return fullscreen; }
  Status set_fullscreen(bool value) override {
    fullscreen = value;
    return record("set_fullscreen");
  }
  Status set_decorations(bool value) override {
    return record(value ? "decorations_on" : "decorations_off");
  }
  Status start_dragging() override { return Error{"window: no pointer press to drag from"}; }
  Status present() override { return record("present"); }
  Status set_visible(bool visible) override { return record(visible ? "show" : "hide"); }
  Status record(std::string op) {
    ops.push_back(std::move(op));
    return ok_status();
  }
  std::vector<std::string> ops;
  bool fullscreen = false;
};

// Only queues posted work, and nothing runs until drain(). This lets a test look at a reply that
// is waiting between the pool and the main loop.
class QueueExecutor : public Executor {
 public:
  void post(std::function<void()> work) override { queue.push_back(std::move(work)); }
  // Each job is moved out and popped before it runs, so work it posts to this same queue is
  // appended safely and still runs in this drain.
  void drain() {
    while (!queue.empty()) {
      auto work = std::move(queue.front());
      queue.pop_front();
      work();
    }
  }
  std::deque<std::function<void()>> queue;
};

class Bridge : public ::testing::Test {
 protected:
  // Beyond the web and backend origins, the link policy trusts one extra host. The update settings
  // list two endpoints, and app_update_info reports the first.
  Bridge()
      : links_({"townchat.example"}, Origins{.web_origin = "https://play.example",
                                             .backend_origin = "https://backend.example"}),
        updates_{{"https://updates.example/latest.json", "https://mirror.example/latest.json"}} {}

  // executable_path is a lambda that reads executable_ when it is called. OpensTheInstallFolder
  // can therefore change the path between calls without building a new bridge.
  CommandBridge make(std::vector<Command> commands = host_commands()) {
    Services services{.build = &build_constants(),
                      .links = &links_,
                      .updates = &updates_,
                      .opener = &opener_,
                      .window = &window_,
                      .events = &events_,
                      .executable_path = [this] { return executable_; }};
    return CommandBridge(PermissionSet(), std::move(commands), services, &pool_, &main_loop_);
  }

  // By default the caller is the "main" window on the app origin. The pool is drained first
  // because a pool command posts its reply to the main loop; the other order would leave that
  // reply unsent. If no reply arrives, the expectation fails and "no reply" is returned so the
  // test can go on.
  Result<Json> call(CommandBridge& bridge, std::string_view command, const Json& args = nullptr,
                    Caller caller = {"main", true}) {
    std::optional<Result<Json>> answer;
    bridge.call(caller, command, args, [&](const Result<Json>& r) { answer = r; });
    pool_.drain();
    main_loop_.drain();
    EXPECT_TRUE(answer.has_value()) << command;
    return answer.value_or(Error{"no reply"});
  }

  LinkPolicy links_;
  UpdateSettings updates_;
  RecordingOpener opener_;
  RecordingWindow window_;
  EventHub events_;
  std::optional<std::filesystem::path> executable_ = "/opt/quillowmeade/quillowmeade";
  QueueExecutor pool_;
  QueueExecutor main_loop_;
};

TEST_F(Bridge, ReportsTheBuild) {
  auto bridge = make();
  EXPECT_EQ(call(bridge, "desktop_info").value(),
            (Json{{"version", "1.0.9"}, {"flavor", "release"}}));
  EXPECT_EQ(call(bridge, "app_update_info").value(),
            (Json{{"endpoint", "https://updates.example/latest.json"}, {"channel", "stable"}}));
  // With the endpoint list emptied, a freshly made bridge reports a null endpoint while the
  // channel stays "stable".
  updates_.endpoints.clear();
  auto without = make();
  EXPECT_EQ(call(without, "app_update_info").value(),
            (Json{{"endpoint", nullptr}, {"channel", "stable"}}));
}

// An accepted URL reaches the opener normalized: the host is lowercased and its trailing dot is
// dropped. A refused URL never reaches the opener, since the size stays 1. A trusted URL whose
// open fails gives a separate error.
TEST_F(Bridge, OpensOnlyTrustedLinksAndReportsAFailedBrowser) {
  auto bridge = make();
  EXPECT_TRUE(call(bridge, "open_external", {{"url", "https://TownChat.example./invite"}})
                  .value()
                  .is_null());
  EXPECT_EQ(opener_.urls, std::vector<std::string>{"https://townchat.example/invite"});
  EXPECT_EQ(call(bridge, "open_external", {{"url", "https://evil.example/"}}).error(),
            "refused: not a trusted destination");
  EXPECT_EQ(opener_.urls.size(), 1U);
  opener_.works = false;
  EXPECT_EQ(call(bridge, "open_external", {{"url", "https://play.example/"}}).error(),
            "could not open the browser");
}

// The folder opened is the executable's parent. A missing executable path, or a bare file name
// with no parent, is reported as "the install folder is unknown".
TEST_F(Bridge, OpensTheInstallFolder) {
  auto bridge = make();
  EXPECT_TRUE(call(bridge, "open_install_folder").ok());
  EXPECT_EQ(opener_.folders, std::vector<std::filesystem::path>{"/opt/quillowmeade"});
  opener_.works = false;
  EXPECT_EQ(call(bridge, "open_install_folder").error(), "could not open the folder");
  executable_.reset();
  EXPECT_EQ(call(bridge, "open_install_folder").error(), "the install folder is unknown");
  executable_ = "quillowmeade";
  EXPECT_EQ(call(bridge, "open_install_folder").error(), "the install folder is unknown");
}

// Every handler is wrapped to increment `ran`, including an extra one added under a file-reading
// name. `ran` stays 0 after each refusal, which shows the name, window label and origin checks all
// happen before any handler. The opener also sees nothing.
TEST_F(Bridge, RejectsCallsOutsideTheSetBeforeAnyHandlerRuns) {
  int ran = 0;
  auto commands = host_commands();
  commands.push_back({"fs:read_file", {}, false, [&](const Json&, Services&) -> Result<Json> {
                        ++ran;
                        return Json("secret");
                      }});
  for (auto& command : commands) {
    command.handler = [&ran, inner = command.handler](const Json& a, Services& s) {
      ++ran;
      return inner(a, s);
    };
  }
  auto bridge = make(commands);
  EXPECT_EQ(call(bridge, "fs:read_file").error(), "refused: command not allowed: fs:read_file");
  EXPECT_EQ(call(bridge, "no_such_command").error(),
            "refused: command not allowed: no_such_command");
  // The permission set is per window label: a "launcher" caller is refused even a host command
  // that "main" may call.
  EXPECT_EQ(call(bridge, "desktop_info", nullptr, {"launcher", true}).error(),
            "refused: command not allowed: desktop_info");
  EXPECT_EQ(call(bridge, "desktop_info", nullptr, {"main", false}).error(),
            "refused: the caller is not the game's own page");
  EXPECT_EQ(call(bridge, "open_external", {{"url", "https://townchat.example/"}}, {"main", false})
                .error(),
            "refused: the caller is not the game's own page");
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(opener_.urls.empty());
}

// Every host command must refuse non-object arguments with the "invalid arguments: " prefix. Null
// is not in this list, since the other tests call commands with null.
TEST_F(Bridge, EveryCommandAnswersMalformedArgumentsWithAnError) {
  auto bridge = make();
  const Json malformed[] = {Json::array({1, 2}), "url", 42, true, 1.5};
  for (const auto& command : host_commands()) {
    for (const auto& args : malformed) {
      const auto result = call(bridge, command.name, args);
      ASSERT_FALSE(result.ok()) << command.name << " " << args.dump();
      EXPECT_TRUE(result.error().starts_with("invalid arguments: ")) << result.error();
    }
    // For each declared argument, every argument is first filled with a valid value of its type,
    // and then that one is swapped for each wrong value. Values of the right type are skipped. For
    // a string argument such as `url` in open_external, "x" is skipped, while null, 7, {} and
    // false must each give "invalid arguments: open_external needs `url` as a string".
    for (const auto& spec : command.args) {
      for (const Json& wrong : {Json(nullptr), Json(7), Json("x"), Json::object(), Json(false)}) {
        Json args = Json::object();
        for (const auto& other : command.args) {
          args[std::string(other.name)] = other.type == ArgType::kString    ? Json("a")
                                          : other.type == ArgType::kBoolean ? Json(true)
                                                                            : Json(1);
        }
        args[std::string(spec.name)] = wrong;
        const bool right_type = (spec.type == ArgType::kString && wrong.is_string()) ||
                                (spec.type == ArgType::kBoolean && wrong.is_boolean()) ||
                                (spec.type == ArgType::kInteger && wrong.is_number_integer());
        if (right_type) {
          continue;
        }
        const auto result = call(bridge, command.name, args);
        ASSERT_FALSE(result.ok()) << command.name << " " << args.dump();
        EXPECT_EQ(result.error(), "invalid arguments: " + command.name + " needs `" +
                                      std::string(spec.name) + "` as " +
                                      (spec.type == ArgType::kString    ? "a string"
                                       : spec.type == ArgType::kBoolean ? "a boolean"
                                                                        : "an integer"));
      }
      // An empty object, which lacks every argument, is also refused for each command that
      // declares any argument.
      EXPECT_FALSE(call(bridge, command.name, Json::object()).ok()) << command.name;
    }
  }
}

// A thrown std::exception becomes "internal: " followed by its what() text. Anything else thrown
// becomes a fixed message. In both cases the bridge answers rather than crashing.
TEST_F(Bridge, AThrowingHandlerBecomesAnErrorReply) {
  auto commands = host_commands();
  for (auto& c : commands) {
    if (c.name == "desktop_info") {
      c.handler = [](const Json&, Services&) -> Result<Json> { throw std::runtime_error("boom"); };
    }
    if (c.name == "oauth_wait") {
      c.handler = [](const Json&, Services&) -> Result<Json> { throw 7; };
    }
  }
  auto bridge = make(commands);
  EXPECT_EQ(call(bridge, "desktop_info").error(), "internal: boom");
  EXPECT_EQ(call(bridge, "oauth_wait").error(), "internal: unexpected failure");
}

// oauth_wait runs on the pool. After the pool drains, its reply sits as exactly one job on the
// main loop, and the callback runs only when that loop drains.
TEST_F(Bridge, PoolCommandsReplyOnlyOnTheMainLoop) {
  auto bridge = make();
  std::optional<Result<Json>> answer;
  bridge.call({"main", true}, "oauth_wait", nullptr, [&](const Result<Json>& r) { answer = r; });
  EXPECT_FALSE(answer.has_value());
  pool_.drain();
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(main_loop_.queue.size(), 1U);
  main_loop_.drain();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->ok());
}

// Operations reach the fake in call order. is_fullscreen and start_dragging do not record
// anything, so they are absent from `ops`. start_dragging's error comes back word for word.
TEST_F(Bridge, RoutesWindowOperations) {
  auto bridge = make();
  for (const char* op :
       {"window:close", "window:destroy", "window:minimize", "window:toggle_maximize"}) {
    EXPECT_TRUE(call(bridge, op).ok()) << op;
  }
  EXPECT_TRUE(call(bridge, "window:set_fullscreen", {{"fullscreen", true}}).ok());
  EXPECT_EQ(call(bridge, "window:is_fullscreen").value(), Json(true));
  EXPECT_TRUE(call(bridge, "window:set_decorations", {{"decorations", false}}).ok());
  EXPECT_EQ(call(bridge, "window:start_dragging").error(), "window: no pointer press to drag from");
  EXPECT_EQ(window_.ops,
            (std::vector<std::string>{"close", "destroy", "minimize", "toggle_maximize",
                                      "set_fullscreen", "decorations_off"}));
}

// emit returns whether a listener received the event. An unlisten with the wrong event name fails
// and leaves the listener in place. The sink finally holds exactly the one event emitted while it
// was listened.
TEST_F(Bridge, DeliversEventsOnlyWhileListened) {
  auto bridge = make();
  std::vector<std::pair<std::string, Json>> delivered;
  events_.set_sink([&](const std::string& e, const Json& p) { delivered.emplace_back(e, p); });
  EXPECT_FALSE(events_.emit("window-minimized", true));
  const auto id = call(bridge, "event:listen", {{"event", "window-minimized"}});
  ASSERT_TRUE(id.ok());
  EXPECT_TRUE(events_.emit("window-minimized", true));
  EXPECT_FALSE(events_.emit("app-update-progress", Json::object()));
  EXPECT_FALSE(call(bridge, "event:listen", {{"event", "bad name!"}}).ok());
  EXPECT_EQ(call(bridge, "event:unlisten", {{"event", "other"}, {"id", id.value()}}).error(),
            "none: no such listener");
  EXPECT_TRUE(
      call(bridge, "event:unlisten", {{"event", "window-minimized"}, {"id", id.value()}}).ok());
  EXPECT_FALSE(events_.emit("window-minimized", false));
  EXPECT_EQ(delivered, (std::vector<std::pair<std::string, Json>>{{"window-minimized", true}}));
}

// call_raw answers synchronously for desktop_info, so nothing is drained here. A token that is
// missing, empty, off by one character or not a string gets the same refusal as a wrong origin.
TEST_F(Bridge, RawMessagesNeedTheLaunchTokenAndTheAppOrigin) {
  auto bridge = make();
  auto raw = [&](std::string_view text, bool on_app_origin = true) {
    std::optional<Result<Json>> answer;
    bridge.call_raw(text, kToken, "main", on_app_origin,
                    [&](const Result<Json>& r) { answer = r; });
    return answer.value_or(Error{"no reply"});
  };
  const std::string good =
      R"({"token":")" + std::string(kToken) + R"(","command":"desktop_info","args":null})";
  EXPECT_TRUE(raw(good).ok());
  EXPECT_EQ(raw(good, false).error(), "refused: the caller is not the game's own page");
  for (const char* bad :
       {R"({"command":"desktop_info"})", R"({"token":"","command":"desktop_info"})",
        R"({"token":"0123456789abcdef0123456789abcdee","command":"desktop_info"})",
        R"({"token":7,"command":"desktop_info"})"}) {
    EXPECT_EQ(raw(bad).error(), "refused: the caller is not the game's own page") << bad;
  }
  // Text that is not a JSON object, or whose command is absent or not a string, is called
  // malformed even when a token is present. The message's shape is therefore checked before its
  // token.
  for (const char* bad : {"", "{", "[]", "null", R"({"token":"x"})", R"({"command":3})"}) {
    EXPECT_EQ(raw(bad).error(), "refused: malformed call") << bad;
  }
}

// Found by the fuzzer: arguments nested a few hundred thousand levels deep overflowed the stack while
// the message was copied, before any check ran. Nesting is refused while parsing.
TEST_F(Bridge, DeeplyNestedMessagesAreRefusedWithoutRecursing) {
  auto bridge = make();
  auto raw = [&](const std::string& text) {
    std::optional<Result<Json>> answer;
    bridge.call_raw(text, kToken, "main", true, [&](const Result<Json>& r) { answer = r; });
    return answer.value_or(Error{"no reply"});
  };
  auto nested = [](std::size_t levels, char open, char close) {
    return std::string(levels, open) + std::string(levels, close);
  };
  const std::string head = R"({"token":")" + std::string(kToken) + R"(","command":"desktop_info","args":)";
  // Nesting of 300000 and 33 arrays is refused, and so are 300000 unclosed brackets. A call with
  // 20 arrays inside an extra object still passes, so the depth limit lies between those depths.
  for (const auto& deep : {nested(300000, '[', ']'), nested(33, '[', ']'), std::string(300000, '[')}) {
    EXPECT_EQ(raw(head + deep + "}").error(), "refused: malformed call");
  }
  // The same limit holds for objects: 200000 nested one-key objects are refused like deep arrays.
  std::string objects;
  for (int i = 0; i < 200000; ++i) objects += R"({"a":)";
  EXPECT_EQ(raw(head + objects + "1" + std::string(200000, '}') + "}").error(), "refused: malformed call");
  // Nesting a real call could use still reaches the argument check.
  EXPECT_TRUE(raw(head + R"({"extra":)" + nested(20, '[', ']') + "}}").ok());
}

}  // namespace
}  // namespace qm
