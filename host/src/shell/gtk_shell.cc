// The GTK 3 + WebKitGTK backend of the shell: a window, a web view serving the embedded files under
// quillowmeade://app with the CSP header, and the script message handler that carries the bridge.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lib/build_constants.h"
#include "policy/url.h"
#include "shell/shell.h"

namespace qm {
namespace {

// Must match the detail part of the "script-message-with-reply-received::quillowmeade" signal
// below; changing one without the other leaves messages unhandled.
constexpr const char* kMessageHandler = "quillowmeade";
// 256 << 10 is 262144 bytes. Entries of at least this size are read on the pool when there is one.
constexpr std::uint64_t kLargeFile = 256U << 10U;

// The profile (localStorage, IndexedDB) lives in the user's data folder; QUILLOWMEADE_DATA_DIR
// moves it elsewhere, which the desktop tests use for a throw-away profile.
std::filesystem::path profile_folder(bool cache) {
  // An empty value counts as unset.
  if (const char* custom = std::getenv("QUILLOWMEADE_DATA_DIR"); custom != nullptr && *custom) {
    return std::filesystem::path(custom) / (cache ? "cache" : "data");
  }
  return std::filesystem::path(cache ? g_get_user_cache_dir() : g_get_user_data_dir()) /
         "quillowmeade";
}

// The first part of a content type ("text/html" of "text/html; charset=utf-8").
std::string mime_of(std::string_view content_type) {
  // With no ';', find returns npos and the whole string is kept.
  return std::string(content_type.substr(0, content_type.find(';')));
}

bool is_app_origin(const char* uri) {
  if (uri == nullptr) {
    return false;
  }
  // Tests the same conditions as NavigationRule::allows for the app scheme; the path is ignored. A
  // page with no URI yet never counts as the app.
  const auto url = parse_url(uri);
  return url && url->scheme == kAppScheme && url->host == kAppHost && !url->port &&
         !url->has_userinfo;
}

// One object acts as the shell, its window operations and its main-loop executor, so window() and
// main_loop() return *this.
class GtkShell : public Shell, public WindowOps, public Executor {
 public:
  explicit GtkShell(ShellOptions options) : options_(std::move(options)) {}

  ~GtkShell() override {
    if (press_ != nullptr) {
      gdk_event_free(press_);
    }
  }

  Status run(const std::function<Status()>& setup) override {
    if (gtk_init_check(nullptr, nullptr) == FALSE) {
      return Error{"no display: set DISPLAY or run under Xvfb"};
    }
    // Recorded before setup runs, so emit can tell whether it is on the GTK thread.
    main_thread_ = g_thread_self();
    if (auto ready = setup(); !ready) {
      return ready;
    }
    // Blocks until the window's destroy handler calls gtk_main_quit. A failing setup returns
    // without entering the loop.
    gtk_main();
    return ok_status();
  }

  WindowOps& window() override { return *this; }
  Executor& main_loop() override { return *this; }

  void post(std::function<void()> work) override {
    // The function lives on the heap until GLib removes the source. The destroy notify deletes it
    // exactly once, and G_SOURCE_REMOVE makes each job run at most once.
    auto* job = new std::function<void()>(std::move(work));
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* pending = static_cast<std::function<void()>*>(data);
          try {
            (*pending)();
          } catch (...) {  // nothing may unwind into GLib
          }
          return G_SOURCE_REMOVE;
        },
        job, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }

  void post_after(std::chrono::milliseconds delay, std::function<void()> work) override {
    auto* job = new std::function<void()>(std::move(work));
    // Same ownership and one-shot rule as post, but the source fires after the delay in
    // milliseconds.
    g_timeout_add_full(
        G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()),
        [](gpointer data) -> gboolean {
          try {
            (*static_cast<std::function<void()>*>(data))();
          } catch (...) {  // nothing may unwind into GLib
          }
          return G_SOURCE_REMOVE;
        },
        job, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }

  void emit(const std::string& event, const Json& payload) override {
    if (g_thread_self() != main_thread_) {
      // From another thread the event and payload are copied into a job, so the call re-enters
      // here on the main loop.
      post([this, event, payload] { emit(event, payload); });
      return;
    }
    // Before the window exists or after it is destroyed, events are dropped.
    if (view_ == nullptr) {
      return;
    }
    // The token and event are dumped as JSON string literals, so they can be spliced into the
    // script as JavaScript. The guard makes the call a no-op until the bridge has defined its
    // hook.
    const std::string script = "window.__QUILLOWMEADE_EMIT__ && window.__QUILLOWMEADE_EMIT__(" +
                               Json(options_.launch_token).dump() + "," + Json(event).dump() + "," +
                               payload.dump(-1, ' ', true) + ")";
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
  }

  Status create_window(const WindowConfig& config, WindowHandlers handlers) override {
    if (window_ != nullptr) {
      return Error{"the window exists already"};
    }
    // Handlers are stored before any signal is connected, so callbacks never see an empty set from
    // a previous state.
    handlers_ = std::move(handlers);
    GdkRGBA background;
    if (gdk_rgba_parse(&background, config.background.c_str()) == FALSE) {
      return Error{"bad background colour " + config.background};
    }
    // Forced opaque, so a colour given with transparency still paints a solid view background.
    background.alpha = 1.0;

    WebKitWebContext* context = make_context();
    WebKitUserContentManager* content = make_content_manager();
    WebKitSettings* settings = webkit_settings_new_with_settings(
        "enable-developer-extras", FALSE, "javascript-can-open-windows-automatically", TRUE,
        "enable-back-forward-navigation-gestures", FALSE, "enable-html5-local-storage", TRUE,
        "enable-html5-database", TRUE, "enable-webgl", TRUE, nullptr);
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                         "user-content-manager", content, "settings", settings,
                                         nullptr));
    // The view holds its own references to the settings, content manager and context, so these
    // local references are released here.
    g_object_unref(settings);
    g_object_unref(content);
    g_object_unref(context);
    webkit_web_view_set_background_color(view_, &background);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&GtkShell::on_decide_policy), this);
    g_signal_connect(view_, "create", G_CALLBACK(&GtkShell::on_create), this);
    g_signal_connect(view_, "button-press-event", G_CALLBACK(&GtkShell::on_button), this);
    g_signal_connect(view_, "button-release-event", G_CALLBACK(&GtkShell::on_button), this);
    // Right clicks open no developer menu or navigation items.
    g_signal_connect(
        view_, "context-menu",
        G_CALLBACK(+[](GtkWidget*, gpointer, gpointer, gpointer) -> gboolean { return TRUE; }),
        nullptr);

    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window_, config.title.c_str());
    gtk_window_set_default_size(window_, config.width, config.height);
    GdkGeometry hints{};
    hints.min_width = config.min_width;
    hints.min_height = config.min_height;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_window_set_decorated(window_, config.decorations ? TRUE : FALSE);
    set_icons();
    paint_background(config.background);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(&GtkShell::on_window_state), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(&GtkShell::on_configure), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkShell::on_delete), this);
    // Clearing both pointers turns later window operations into "there is no window" errors.
    // Quitting the main loop lets run return.
    g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                       static_cast<GtkShell*>(self)->window_ = nullptr;
                       static_cast<GtkShell*>(self)->view_ = nullptr;
                       gtk_main_quit();
                     }),
                     this);

    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    attach_test_hooks(view_);
    // The start URL is loaded before the window is shown. decide-policy is already connected, so
    // this first navigation is judged too.
    webkit_web_view_load_uri(view_, config.start_url.c_str());
    gtk_widget_show_all(GTK_WIDGET(window_));
    gtk_widget_grab_focus(GTK_WIDGET(view_));
    return ok_status();
  }

  // Window operations, on the main loop. Closing waits for the reply to leave first.
  Status close() override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    post([this] {
      // Checked again because the window may be gone by the time the job runs.
      if (window_ != nullptr) {
        gtk_window_close(window_);
      }
    });
    return ok_status();
  }
  Status destroy() override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    post([this] {
      if (window_ != nullptr) {
        gtk_widget_destroy(GTK_WIDGET(window_));
      }
    });
    return ok_status();
  }
  Status minimize() override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    gtk_window_iconify(window_);
    return ok_status();
  }
  Status present() override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    // A minimised window is restored first so that presenting it actually shows it.
    gtk_window_deiconify(window_);
    gtk_window_present(window_);
    return ok_status();
  }
  Status set_visible(bool visible) override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    gtk_widget_set_visible(GTK_WIDGET(window_), visible ? TRUE : FALSE);
    return ok_status();
  }
  Status toggle_maximize() override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    if (gtk_window_is_maximized(window_) != FALSE) {
      gtk_window_unmaximize(window_);
    } else {
      gtk_window_maximize(window_);
    }
    return ok_status();
  }
  Result<bool> is_fullscreen() override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    // Reads the GDK state, which is 0 before the window is realised, so that case reports false.
    return (window_state() & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  }
  Status set_fullscreen(bool fullscreen) override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    if (fullscreen) {
      gtk_window_fullscreen(window_);
    } else {
      gtk_window_unfullscreen(window_);
    }
    return ok_status();
  }
  Status set_decorations(bool decorations) override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    gtk_window_set_decorated(window_, decorations ? TRUE : FALSE);
    return ok_status();
  }
  Status start_dragging() override {
    if (window_ == nullptr) {
      return Error{"window: there is no window"};
    }
    // Needs the left-button press saved by on_button. A release clears it, so the call must come
    // between press and release.
    if (press_ == nullptr) {
      return Error{"window: no pointer press to drag from"};
    }
    const auto& button = press_->button;
    gtk_window_begin_move_drag(window_, static_cast<gint>(button.button),
                               static_cast<gint>(button.x_root), static_cast<gint>(button.y_root),
                               button.time);
    // The press is used up: a second drag needs a new press.
    gdk_event_free(press_);
    press_ = nullptr;
    return ok_status();
  }

 private:
  WebKitWebContext* make_context() {
    const auto data = profile_folder(false);
    const auto cache = profile_folder(true);
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    // The app scheme is routed to on_scheme_request with this shell as user data. It is registered
    // as secure and CORS-enabled so its pages are not treated as an insecure origin.
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(context, std::string(kAppScheme).c_str(),
                                           &GtkShell::on_scheme_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security,
                                                          std::string(kAppScheme).c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security,
                                                                std::string(kAppScheme).c_str());
    return context;
  }

  WebKitUserContentManager* make_content_manager() {
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    // The signal is connected before the handler is registered, so no message can arrive unheard.
    g_signal_connect(manager, "script-message-with-reply-received::quillowmeade",
                     G_CALLBACK(&GtkShell::on_script_message), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kMessageHandler,
                                                                           nullptr);
    // The bridge is injected at document start in the top frame only, so it exists before any page
    // script runs and sub-frames never get it.
    WebKitUserScript* script =
        webkit_user_script_new(options_.bridge_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
    return manager;
  }

  void set_icons() {
    GList* icons = nullptr;
    // Missing or unreadable icon entries are skipped. If none load, an empty list is set.
    for (const char* name : {"/32x32.png", "/128x128.png", "/128x128@2x.png"}) {
      const auto* entry = options_.icons.find(name);
      if (entry == nullptr) {
        continue;
      }
      const auto bytes = options_.icons.read(*entry);
      if (!bytes) {
        continue;
      }
      GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
      if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.value().data()),
                                  bytes.value().size(), nullptr) != FALSE &&
          gdk_pixbuf_loader_close(loader, nullptr) != FALSE) {
        if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader)) {
          // The loader owns its pixbuf, so an extra reference keeps the icon alive after the
          // loader is unreferenced.
          icons = g_list_append(icons, g_object_ref(icon));
        }
      }
      g_object_unref(loader);
    }
    // The window takes its own references to the icons, so the list and the references taken here
    // are released right after.
    gtk_window_set_icon_list(window_, icons);
    g_list_free_full(icons, g_object_unref);
  }

  void paint_background(const std::string& colour) {
    GtkCssProvider* css = gtk_css_provider_new();
    // The colour is the one already accepted by gdk_rgba_parse in create_window, and it is placed
    // into the CSS rule as written.
    const std::string rule = "window { background-color: " + colour + "; }";
    gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window_)),
                                   GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
  }

  GdkWindowState window_state() const {
    GdkWindow* gdk = window_ != nullptr ? gtk_widget_get_window(GTK_WIDGET(window_)) : nullptr;
    return gdk != nullptr ? gdk_window_get_state(gdk) : static_cast<GdkWindowState>(0);
  }

  void report_resize(GdkWindowState state) {
    if (handlers_.resized) {
      // The handler only learns whether the window is minimised; sizes are read elsewhere.
      handlers_.resized((state & GDK_WINDOW_STATE_ICONIFIED) != 0);
    }
  }

  void respond(WebKitURISchemeRequest* request, guint status, const char* reason, std::string body,
               std::string_view content_type) {
    const auto size = static_cast<gint64>(body.size());
    // The stream reads straight from a heap copy of the body that lives as long as it needs.
    auto* owned = new std::string(std::move(body));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::string*>(data); },
        owned);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(response, status, reason);
    // WebKit's content type gets only the MIME part; the full type with its parameters goes into
    // the Content-Type header below.
    webkit_uri_scheme_response_set_content_type(response, mime_of(content_type).c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", std::string(content_type).c_str());
    // The policy and the other headers go on every response, the 404 and 500 answers included.
    soup_message_headers_append(headers, "Content-Security-Policy",
                                options_.content_security_policy.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    soup_message_headers_append(headers, "Cache-Control", "no-cache");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
  }

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    const auto url = parse_url(webkit_uri_scheme_request_get_uri(request));
    const auto key = table_key_for(webkit_uri_scheme_request_get_path(request));
    const EmbeddedEntry* entry = nullptr;
    // Unparsable URIs, other hosts, explicit ports and paths without a table key all end as 404.
    if (url && url->host == kAppHost && !url->port && key) {
      entry = self->options_.web.find(*key);
    }
    if (entry == nullptr) {
      self->respond(request, 404, "Not Found", "not found", "text/plain; charset=utf-8");
      return;
    }
    if (entry->size < kLargeFile || self->options_.pool == nullptr) {
      self->serve(request, *entry, self->options_.web.read(*entry));
      return;
    }
    // A large picture or track would stall the window while it decompresses: do it on the pool.
    g_object_ref(request);
    self->options_.pool->post([self, request, entry] {
      // Held in a shared_ptr so the posted lambda stays copyable, as std::function requires, while
      // the body moves out only once.
      auto body = std::make_shared<Result<std::string>>(self->options_.web.read(*entry));
      self->post([self, request, entry, body] {
        self->serve(request, *entry, std::move(*body));
        g_object_unref(request);
      });
    });
  }

  void serve(WebKitURISchemeRequest* request, const EmbeddedEntry& entry,
             Result<std::string> body) {
    if (!body) {
      std::fprintf(stderr, "[desktop] %s\n", body.error().c_str());
      // The page sees only "unreadable"; the actual error goes to stderr.
      respond(request, 500, "Internal Server Error", "unreadable", "text/plain; charset=utf-8");
      return;
    }
    respond(request, 200, "OK", std::move(body).value(), entry.content_type);
  }

  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* message,
                                    WebKitScriptMessageReply* reply, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    if (!self->handlers_.command) {
      // Returning FALSE here means no reply is promised to the page.
      return FALSE;
    }
    JSCContext* js = jsc_value_get_context(message);
    // The JS context and the reply are referenced because the command may answer later, from the
    // callback below, which drops both references.
    g_object_ref(js);
    webkit_script_message_reply_ref(reply);
    std::string raw;
    // A non-string message reaches the handler as an empty string.
    if (jsc_value_is_string(message) != FALSE) {
      gchar* text = jsc_value_to_string(message);
      raw = text;
      g_free(text);
    }
    // Judged from the view's URI when the message arrives, not when the reply is sent.
    const bool on_app_origin =
        self->view_ != nullptr && is_app_origin(webkit_web_view_get_uri(self->view_));
    // The reply runs once, on the main loop; the page sees the envelope of reply_text.
    self->handlers_.command(raw, on_app_origin, [js, reply](const Result<Json>& result) {
      const std::string text = reply_text(result);
      JSCValue* value = jsc_value_new_string(js, text.c_str());
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
      webkit_script_message_reply_unref(reply);
      g_object_unref(js);
    });
    // TRUE tells WebKit a reply will follow asynchronously.
    return TRUE;
  }

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    // Response decisions fall back to WebKit's default handling.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string url = uri != nullptr ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // New windows are always refused inside the view; the handler only learns the URL.
      webkit_policy_decision_ignore(decision);
      if (self->handlers_.new_window) {
        self->handlers_.new_window(url);
      }
      return TRUE;
    }
    // With no navigation handler, every navigation is ignored.
    if (self->handlers_.navigation && self->handlers_.navigation(url)) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
    }
    return TRUE;
  }

  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (self->handlers_.new_window) {
      self->handlers_.new_window(uri != nullptr ? uri : "");
    }
    // Returning no widget means WebKit creates no new view.
    return nullptr;
  }

  static gboolean on_button(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    // Every press or release drops the previous saved press, so a stale press can never start a
    // drag.
    if (self->press_ != nullptr) {
      gdk_event_free(self->press_);
      self->press_ = nullptr;
    }
    // Only a single left-button press is kept; double and triple presses have other event types.
    if (event->type == GDK_BUTTON_PRESS && event->button == 1) {
      self->press_ = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
    }
    // FALSE lets the page receive the click as usual.
    return FALSE;
  }

  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    static_cast<GtkShell*>(data)->report_resize(event->new_window_state);
    return FALSE;
  }

  // The close button and the window manager's close: the host may hold it while the page saves.
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    // TRUE cancels the close. Without a handler or on false, GTK destroys the window, which ends
    // the main loop.
    return self->handlers_.close_requested && self->handlers_.close_requested() ? TRUE : FALSE;
  }

  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    // Reads the live state, since configure events carry no window state.
    self->report_resize(self->window_state());
    return FALSE;
  }

  ShellOptions options_;
  WindowHandlers handlers_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // An owned copy of the last left-button press, freed on replacement, on use and in the
  // destructor.
  GdkEvent* press_ = nullptr;
  // Set in run; emit compares against it to decide whether to post.
  GThread* main_thread_ = nullptr;
};

}  // namespace

// Creating the shell touches no GTK; GTK starts only in run.
std::unique_ptr<Shell> make_gtk_shell(ShellOptions options) {
  return std::make_unique<GtkShell>(std::move(options));
}

}  // namespace qm
