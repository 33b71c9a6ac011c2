// Desktop-test seams, compiled only into quillowmeade-testhost, never into the release executable.
//  - QUILLOWMEADE_TEST_LINK_LOG=<file>: links and folders that passed every check are appended to
//  the
//    file instead of being opened. It replaces only the last step, so it can never widen what
//    opens.
//  - Standard input carries one JSON line per script, {"id": n, "script": "<async function body>"};
//    each runs in the page like page code and is answered on standard output as
//    "@@ {"id": n, "ok": true, "value": …}" or "@@ {"id": n, "ok": false, "error": "…"}".
//    End of input closes the window.
//  - A watcher script records what the boot page showed (window.__QUILLOWMEADE_TEST_BOOT__).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "shell/shell.h"

namespace qm {
namespace {

class RecordingLinkOpener : public LinkOpener {
 public:
  explicit RecordingLinkOpener(std::string log) : log_(std::move(log)) {}
  bool open_url(const std::string& url) override { return record("url " + url); }
  bool open_folder(const std::filesystem::path& folder) override {
    return record("folder " + folder.string());
  }

 private:
  bool record(const std::string& line) {
    const std::lock_guard guard(lock_);
    std::ofstream(log_, std::ios::app) << line << '\n';
    return true;
  }
  std::mutex lock_;
  std::string log_;
};

void answer(const Json& reply) {
  std::printf("@@ %s\n", reply.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  std::fflush(stdout);
}

struct PendingScript {
  Json id;
};

void on_script_done(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value == nullptr) {
    answer(
        {{"id", pending->id}, {"ok", false}, {"error", error != nullptr ? error->message : "?"}});
    g_clear_error(&error);
    return;
  }
  Json out = nullptr;
  if (jsc_value_is_undefined(value) == FALSE) {
    gchar* json = jsc_value_to_json(value, 0);
    if (json != nullptr) {
      out = Json::parse(json, nullptr, false);
      g_free(json);
    }
  }
  g_object_unref(value);
  answer({{"id", pending->id}, {"ok", true}, {"value", out}});
}

gboolean on_input(GIOChannel* channel, GIOCondition condition, gpointer data) {
  auto* view = static_cast<WebKitWebView*>(data);
  gchar* line = nullptr;
  gsize length = 0;
  const GIOStatus status = (condition & G_IO_IN) != 0
                               ? g_io_channel_read_line(channel, &line, &length, nullptr, nullptr)
                               : G_IO_STATUS_EOF;
  if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
    g_free(line);
    GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
    if (GTK_IS_WINDOW(window)) {
      gtk_window_close(GTK_WINDOW(window));
    }
    return G_SOURCE_REMOVE;
  }
  if (line == nullptr) {
    return G_SOURCE_CONTINUE;
  }
  const Json request = Json::parse(line, nullptr, false);
  g_free(line);
  if (!request.is_object() || !request.contains("script") || !request["script"].is_string()) {
    answer({{"id", nullptr}, {"ok", false}, {"error", "malformed test request"}});
    return G_SOURCE_CONTINUE;
  }
  auto* pending = new PendingScript{request.value("id", Json(nullptr))};
  const auto script = request["script"].get<std::string>();
  webkit_web_view_call_async_javascript_function(view, script.c_str(), -1, nullptr, nullptr,
                                                 nullptr, nullptr, on_script_done, pending);
  return G_SOURCE_CONTINUE;
}

}  // namespace

std::unique_ptr<LinkOpener> make_test_link_opener() {
  const char* log = std::getenv("QUILLOWMEADE_TEST_LINK_LOG");
  if (log == nullptr || *log == '\0') {
    return nullptr;
  }
  return std::make_unique<RecordingLinkOpener>(log);
}

// Remembers what the boot page showed once it heard from the host, as the page moves on into the
// game view right after.
constexpr const char* kBootWatcher = R"js(
(() => {
  const seen = { state: null, text: null };
  Object.defineProperty(window, '__QUILLOWMEADE_TEST_BOOT__', { value: seen });
  new MutationObserver(() => {
    const line = document.querySelector('[data-testid=boot-version]');
    if (line && line.dataset.state && !seen.state) {
      seen.state = line.dataset.state;
      seen.text = line.textContent;
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
})();
)js";

void attach_test_hooks(void* web_view) {
  auto* view = static_cast<WebKitWebView*>(web_view);
  WebKitUserScript* watcher =
      webkit_user_script_new(kBootWatcher, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), watcher);
  webkit_user_script_unref(watcher);
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), on_input,
                 web_view);
  g_io_channel_unref(input);
  std::fprintf(stderr, "[desktop] test hooks attached\n");
}

}  // namespace qm
