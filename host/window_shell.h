// The top-level windows, each holding one web view, addressed by a unique label. Owns what every window shares:
// the size and colour rules, a user-content manager per web view (so a bridge message names its window), and
// the navigation policy that keeps app windows on the app's own scheme.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/app_config.h"

namespace orvane {

struct WindowHooks {
  // Called for every trusted window's user-content manager before its web view exists.
  std::function<void(WebKitUserContentManager*, const WindowSpec&)> install_bridge;
  // Close button: answer true to keep the window (the main window hides instead).
  std::function<bool(std::string_view label)> close_requested;
  std::function<void(std::string_view label)> focused;
  // An http(s) link the user followed away from the app: hand it to the default browser.
  std::function<void(const std::string& url)> open_external;
  // Gives the main window its menu bar.
  std::function<GtkWidget*(GtkWindow*, WebKitWebView*)> build_menu_bar;
};

class WindowShell {
 public:
  WindowShell(GtkApplication* app, WebKitWebContext* context, WindowHooks hooks);
  WindowShell(const WindowShell&) = delete;
  WindowShell& operator=(const WindowShell&) = delete;

  GtkWindow* find(std::string_view label) const;
  WebKitWebView* web_view(std::string_view label) const;
  std::optional<std::string> label_of(WebKitWebView* view) const;
  std::vector<std::string> labels() const;

  // Creates and shows a window. Fails when the label is taken or its window description is unknown.
  std::expected<GtkWindow*, std::string> create(const WindowSpec& spec, const std::string& url);
  // Idempotent; a missing window is not an error.
  void close(std::string_view label);
  void show(std::string_view label);
  void hide(std::string_view label);
  void present(std::string_view label);

  // True when the web view's top-level document is on "orvane://localhost/".
  static bool shows_app_page(WebKitWebView* view);

  WebKitWebContext* context() const { return context_; }
  GtkApplication* application() const { return app_; }

 private:
  struct Entry {
    std::string label;
    GtkWindow* window;
    WebKitWebView* view;
    std::string external_origin;  // live-channels from a caller-given origin, else empty
    std::string home_url;         // the content address the window was created with
    WindowShell* shell;
  };
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer entry);
  static void on_destroy(GtkWidget*, gpointer entry);
  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer entry);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer entry);
  static bool may_show_top_level(const Entry& entry, std::string_view url);
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError*, gpointer entry);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer entry);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer entry);

  GtkApplication* app_;
  WebKitWebContext* context_;
  WindowHooks hooks_;
  std::map<std::string, Entry*, std::less<>> windows_;
};

// "scheme://host[:port]" of an absolute http(s) address, or empty.
std::string origin_of(std::string_view url);

}  // namespace orvane
