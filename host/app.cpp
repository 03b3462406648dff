#include "host/app.h"

#include <glib-unix.h>

#include <chrono>
#include <csignal>
#include <cstdio>

#include "host/app_paths.h"
#include "host/asset_scheme.h"
#include "host/desktop_log.h"
#include "host/main_thread.h"
#include "host/menu.h"
#include "host/shell_open.h"
#include "host/url_policy.h"
#include "host/windows.h"

namespace orvane {
namespace {

// Web storage, IndexedDB and the HTTP cache live under the bundle id, not under the program name.
WebKitWebsiteDataManager* make_data_manager() {
  std::string data_base, cache_base;
  if (auto data = data_dir_path()) {
    auto dir = *data / "webkit";
    if (create_private_dirs(dir)) data_base = dir.string();
  }
  const char* xdg_cache = g_get_user_cache_dir();
  if (xdg_cache && *xdg_cache) {
    auto dir = std::filesystem::path(xdg_cache) / kBundleId / "webkit";
    if (create_private_dirs(dir)) cache_base = dir.string();
  }
  return WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER,
                                                  "base-data-directory", data_base.empty() ? nullptr : data_base.c_str(),
                                                  "base-cache-directory", cache_base.empty() ? nullptr : cache_base.c_str(),
                                                  nullptr));
}

}  // namespace

Application::Application(GtkApplication* app, StateRegistry& states, const AssetCatalog& assets, LifecycleHooks hooks)
    : app_(app), states_(states), assets_(assets), hooks_(std::move(hooks)) {
  g_signal_connect(app_, "activate", G_CALLBACK(on_activate), this);
  g_signal_connect(app_, "shutdown", G_CALLBACK(on_shutdown), this);
}

Application::~Application() {
  finish_sidecar_start();
  shell_.reset();
  if (context_) g_object_unref(context_);
}

void Application::create_web_context() {
  WebKitWebsiteDataManager* manager = make_data_manager();
  context_ = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  register_asset_scheme(context_, assets_);

  WindowHooks hooks;
  hooks.install_bridge = hooks_.install_bridge;
  hooks.close_requested = [this](std::string_view label) {
    // The main window is never destroyed by its close button: it hides and the app keeps running.
    if (label != "main") return false;
    shell_->hide("main");
    return true;
  };
  hooks.focused = [this](std::string_view label) {
    // An open settings window stays in front of the main window.
    if (label == "main" && shell_->find("settings")) {
      shell_->show("settings");
      shell_->present("settings");
    }
  };
  hooks.open_external = [](const std::string& url) {
    if (auto allowed = check_open_url(url)) (void)open_in_shell(*allowed);
  };
  hooks.build_menu_bar = [this](GtkWindow* window, WebKitWebView* view) {
    return build_menu_bar(window, view,
                          MenuActions{[this](std::string_view id) { handle_menu_event(*shell_, id); },
                                      [this] { request_quit(); }});
  };
  shell_ = std::make_unique<WindowShell>(app_, context_, std::move(hooks));
}

void Application::install_signal_handlers() {
  // SIGTERM, SIGINT and SIGHUP are a normal quit: the exit steps run and the sidecar is stopped.
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(signal_number, +[](gpointer self) -> gboolean {
      static_cast<Application*>(self)->request_quit();
      return G_SOURCE_CONTINUE;
    }, this);
  }
}

std::optional<int> claim_single_instance(GtkApplication* app) {
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(app), nullptr, &error)) {
    std::fprintf(stderr, "error while running the GTK application: %s\n", error ? error->message : "registration failed");
    g_clear_error(&error);
    return 1;
  }
  if (g_application_get_is_remote(G_APPLICATION(app))) {
    // Another Orvane runs for this user: it shows its main window; this process ends here, once the request
    // has really left (an unflushed message would be lost at exit).
    g_application_activate(G_APPLICATION(app));
    if (GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app))) g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    return 0;
  }
  return std::nullopt;
}

int Application::run(int argc, char** argv) {
  create_web_context();
  install_signal_handlers();
  if (hooks_.on_primary) hooks_.on_primary(*this);
  return g_application_run(G_APPLICATION(app_), argc, argv);
}

void Application::on_activate(GApplication*, gpointer data) {
  auto* self = static_cast<Application*>(data);
  if (self->started_) {
    // A second launch (the desktop's "reopen"): show the main window and give it focus.
    if (GtkWindow* main = self->shell_->find("main")) {
      gtk_widget_show(GTK_WIDGET(main));
      gtk_window_present(main);
    }
    return;
  }
  self->started_ = true;
  const WindowSpec* spec = find_window_spec("main");
  auto created = self->shell_->create(*spec, asset_url(kEntryDocument));
  if (!created) {
    std::fprintf(stderr, "error while running the GTK application: %s\n", created.error().c_str());
    g_application_quit(G_APPLICATION(self->app_));
    return;
  }
  self->start_up_hook();
}

void Application::start_up_hook() {
  if (hooks_.load_cache) hooks_.load_cache(states_);
  if (!hooks_.start_sidecar) return sidecar_started_.open();
  // The start waits up to about 5 s for the sidecar's port. Done here on the main thread it held back the
  // window's first paint (assets are served from this thread), so it runs on its own thread; the commands
  // that answer with the port or token wait for it (see StartupGate), so the interface sees the same order.
  auto report = [this](std::expected<void, std::string> started, long long elapsed_ms) {
    if (!started) {
      std::string message = "local API sidecar failed to start: " + started.error();
      append_desktop_log(LogLevel::Error, message);
      std::fprintf(stderr, "[webkitgtk] %s\n", message.c_str());
    }
    append_desktop_log(LogLevel::Info, "start-up wait: sidecar start and port " + std::to_string(elapsed_ms) + " ms (off the main thread)");
    sidecar_started_.open();
  };
  try {
    sidecar_starter_ = std::thread([this, report] {
      const auto began = std::chrono::steady_clock::now();
      auto started = hooks_.start_sidecar(states_);
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
      post_to_main([report, started = std::move(started), elapsed] { report(started, elapsed); });
    });
  } catch (const std::system_error&) {
    const auto began = std::chrono::steady_clock::now();
    auto started = hooks_.start_sidecar(states_);
    report(started, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count());
  }
}

void Application::finish_sidecar_start() {
  if (sidecar_starter_.joinable()) sidecar_starter_.join();
}

void Application::run_exit_steps() {
  // A start still waiting for its port is finished first, so the stop finds the child it must kill.
  finish_sidecar_start();
  if (hooks_.flush_cache) hooks_.flush_cache(states_);
  if (hooks_.stop_sidecar) hooks_.stop_sidecar(states_);
}

void Application::request_quit() {
  run_exit_steps();
  g_application_quit(G_APPLICATION(app_));
}

void Application::on_shutdown(GApplication*, gpointer data) { static_cast<Application*>(data)->run_exit_steps(); }

}  // namespace orvane
