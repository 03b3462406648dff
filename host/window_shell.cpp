/*
 * Creates and tracks labelled GTK windows, each wrapping one WebKit view, and decides what each
 * view may load. create builds the view and window, connects the signal handlers with a heap Entry
 * as their data, and registers the entry in windows_. on_destroy removes and frees the entry, so
 * lookups never return a destroyed window. Navigation is filtered in three places:
 * on_decide_policy checks navigation actions and main-frame responses, on_load_changed sends a
 * committed foreign document back to home_url, and on_load_failed suppresses error pages for
 * refused addresses. Caller-supplied hooks supply bridges, close decisions, focus reports,
 * external links and the menu bar.
 */
#include "host/window_shell.h"

#include <cstdlib>

namespace orvane {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Matches the asset origin itself or a path below it; the '/' check stops a longer host that
// merely begins with the same text.
bool is_app_url(std::string_view url) {
  const std::string origin(kAssetOrigin);
  return starts_with(url, origin) && (url.size() == origin.size() || url[origin.size()] == '/');
}

// Matches lower-case schemes only.
bool is_web_url(std::string_view url) { return starts_with(url, "https://") || starts_with(url, "http://"); }

// Colours both the web view background and the window, through a CSS class, with the app
// background.
void apply_background(GtkWindow* window, WebKitWebView* view) {
  GdkRGBA colour{kWindowBackground.red / 255.0, kWindowBackground.green / 255.0, kWindowBackground.blue / 255.0,
                 kWindowBackground.alpha / 255.0};
  webkit_web_view_set_background_color(view, &colour);
  // The CSS provider is built once on first use and shared by every window that asks for the app
  // background.
  static GtkCssProvider* provider = [] {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "window.orvane-app { background-color: rgb(26, 28, 30); }", -1, nullptr);
    return css;
  }();
  GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
  gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  gtk_style_context_add_class(style, "orvane-app");
}

// Developer extras and console output to stdout turn on whenever their variables exist, whatever
// their values. Scripts may not open windows, and file URLs get no extra access.
WebKitSettings* make_settings() {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, std::getenv("ORVANE_DEVTOOLS") != nullptr);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, std::getenv("ORVANE_CONSOLE_STDOUT") != nullptr);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  return settings;
}

}  // namespace

std::string origin_of(std::string_view url) {
  GUri* uri = g_uri_parse(std::string(url).c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return {};
  std::string origin;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  if (scheme && host && (g_str_equal(scheme, "http") || g_str_equal(scheme, "https"))) {
    origin = std::string(scheme) + "://" + host;
    if (g_uri_get_port(uri) > 0) origin += ":" + std::to_string(g_uri_get_port(uri));
  }
  g_uri_unref(uri);
  return origin;
}

WindowShell::WindowShell(GtkApplication* app, WebKitWebContext* context, WindowHooks hooks)
    : app_(app), context_(context), hooks_(std::move(hooks)) {}

GtkWindow* WindowShell::find(std::string_view label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second->window;
}

WebKitWebView* WindowShell::web_view(std::string_view label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second->view;
}

// Scans every window linearly; answers nullopt when the view belongs to none.
std::optional<std::string> WindowShell::label_of(WebKitWebView* view) const {
  for (const auto& [label, entry] : windows_)
    if (entry->view == view) return label;
  return std::nullopt;
}

std::vector<std::string> WindowShell::labels() const {
  std::vector<std::string> out;
  for (const auto& [label, entry] : windows_) out.push_back(label);
  return out;
}

bool WindowShell::shows_app_page(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri && is_app_url(uri);
}

// Refuses a taken label and any address that is neither on the app origin nor http(s); only
// non-app addresses get an external origin, which lets the window navigate within that origin.
std::expected<GtkWindow*, std::string> WindowShell::create(const WindowSpec& spec, const std::string& url) {
  if (windows_.contains(spec.label)) return std::unexpected("a window labelled '" + std::string(spec.label) + "' already exists");
  if (!is_app_url(url) && !is_web_url(url)) return std::unexpected("unsupported content address " + url);

  // The entry is the data for every signal handler below; windows_ refers to it, and only
  // on_destroy frees it.
  auto* entry = new Entry{std::string(spec.label), nullptr, nullptr, {}, url, this};
  if (!is_app_url(url)) entry->external_origin = origin_of(url);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Only trusted specs get the bridge. It is installed before the view is constructed, because the
  // view takes its content manager at construction.
  if (spec.trusted && hooks_.install_bridge) hooks_.install_bridge(content, spec);
  WebKitSettings* settings = make_settings();
  entry->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content,
                                             "settings", settings, nullptr));
  // The view now holds its own references, so the local ones are released.
  g_object_unref(settings);
  g_object_unref(content);

  GtkWidget* window = gtk_application_window_new(app_);
  entry->window = GTK_WINDOW(window);
  gtk_window_set_title(entry->window, std::string(spec.title).c_str());
  gtk_window_set_default_size(entry->window, spec.width, spec.height);
  // Minimum size hints are set only when some minimum is given; a zero dimension stays
  // unconstrained at 0.
  if (spec.min_width > 0 || spec.min_height > 0) {
    GdkGeometry hints{};
    hints.min_width = spec.min_width;
    hints.min_height = spec.min_height;
    gtk_window_set_geometry_hints(entry->window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window), FALSE);
  if (spec.app_background) apply_background(entry->window, entry->view);
  gtk_window_set_icon_name(entry->window, kBundleId);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // Only the window labelled "main" gets a menu bar, packed above the view, and only when the hook
  // returns a widget.
  if (spec.label == "main" && hooks_.build_menu_bar) {
    if (GtkWidget* bar = hooks_.build_menu_bar(entry->window, entry->view)) gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  }
  gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(entry->view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);

  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), entry);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), entry);
  g_signal_connect(window, "focus-in-event", G_CALLBACK(on_focus_in), entry);
  g_signal_connect(entry->view, "decide-policy", G_CALLBACK(on_decide_policy), entry);
  g_signal_connect(entry->view, "create", G_CALLBACK(on_create), entry);
  g_signal_connect(entry->view, "load-changed", G_CALLBACK(on_load_changed), entry);
  g_signal_connect(entry->view, "load-failed", G_CALLBACK(on_load_failed), entry);

  // The entry is registered before the first load starts, so lookups made while the page loads
  // already find the window.
  windows_.emplace(entry->label, entry);
  webkit_web_view_load_uri(entry->view, url.c_str());
  gtk_widget_show_all(window);
  return entry->window;
}

// Destroying the window runs on_destroy, which erases and frees the entry; an unknown label is
// ignored.
void WindowShell::close(std::string_view label) {
  if (GtkWindow* window = find(label)) gtk_widget_destroy(GTK_WIDGET(window));
}

void WindowShell::show(std::string_view label) {
  if (GtkWindow* window = find(label)) gtk_widget_show(GTK_WIDGET(window));
}

void WindowShell::hide(std::string_view label) {
  if (GtkWindow* window = find(label)) gtk_widget_hide(GTK_WIDGET(window));
}

void WindowShell::present(std::string_view label) {
  if (GtkWindow* window = find(label)) gtk_window_present(window);
}

// Returning TRUE stops GTK from destroying the window; without a hook, or when the hook answers
// false, the window closes.
gboolean WindowShell::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* entry = static_cast<Entry*>(data);
  const auto& hook = entry->shell->hooks_.close_requested;
  return hook && hook(entry->label) ? TRUE : FALSE;
}

// Erases the map slot only if it still points at this very entry, but frees the entry in every
// case.
void WindowShell::on_destroy(GtkWidget*, gpointer data) {
  auto* entry = static_cast<Entry*>(data);
  auto& windows = entry->shell->windows_;
  if (auto it = windows.find(entry->label); it != windows.end() && it->second == entry) windows.erase(it);
  delete entry;
}

// Returns FALSE so other handlers still receive the focus event.
gboolean WindowShell::on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
  auto* entry = static_cast<Entry*>(data);
  if (entry->shell->hooks_.focused) entry->shell->hooks_.focused(entry->label);
  return FALSE;
}

// App windows stay on the app's scheme (or, for live-channels from a caller-given origin, on that origin).
// A link the user follows to an http(s) address opens in the default browser instead; every other scheme is
// blocked. Frames may load http(s) content (embedded players), within what the page's CSP allows.
bool WindowShell::may_show_top_level(const Entry& entry, std::string_view url) {
  // The "youtube-login" window may show any http(s) page or about:blank, and nothing else.
  if (entry.label == "youtube-login") return is_web_url(url) || url == "about:blank";
  if (is_app_url(url) || url.empty() || url == "about:blank") return true;
  return !entry.external_origin.empty() && origin_of(url) == entry.external_origin;
}

gboolean WindowShell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                       gpointer data) {
  auto* entry = static_cast<Entry*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // Navigation decisions cannot tell the top-level document from a frame; the response decision can. A
    // top-level document from anywhere but the window's own content is never shown.
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Subframe responses are left to WebKit's default by returning FALSE.
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    const char* target = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    if (may_show_top_level(*entry, target ? target : "")) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string url = raw ? raw : "";
  // A link click or any user gesture counts as followed by the user. Only then does send_out hand
  // an http(s) address to the browser; the navigation itself is ignored either way.
  const bool user_followed = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                             webkit_navigation_action_is_user_gesture(action);
  auto send_out = [&] {
    if (is_web_url(url) && user_followed && entry->shell->hooks_.open_external) entry->shell->hooks_.open_external(url);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  };

  // A new-window request never opens anything here; a user-followed http(s) one goes to the
  // default browser.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return send_out();  // no pop-up windows, ever

  if (entry->label == "youtube-login") {
    if (is_web_url(url) || url == "about:blank") return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // App pages and local document forms (about:blank, srcdoc, blob, data) may load in any frame.
  if (is_app_url(url) || url == "about:blank" || starts_with(url, "about:srcdoc") || starts_with(url, "blob:") ||
      starts_with(url, "data:"))
    return FALSE;
  if (!entry->external_origin.empty() && origin_of(url) == entry->external_origin) return FALSE;
  // A clicked link or form submission to any other http(s) address leaves through send_out; other
  // http(s) loads are allowed here.
  if (is_web_url(url)) {
    if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED)
      return send_out();
    return FALSE;  // frame loads; a top-level load is refused at its response
  }
  // Any other scheme is refused.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// The last guard for top-level documents: a trusted window whose main frame starts loading anything but its
// own content is stopped, and one that committed it anyway goes back home.
void WindowShell::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* entry = static_cast<Entry*>(data);
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const char* raw = webkit_web_view_get_uri(view);
  if (may_show_top_level(*entry, raw ? raw : "")) return;
  // Loads home_url, the address the window was created with, instead of going back in history.
  webkit_web_view_load_uri(view, entry->home_url.c_str());
}

// A refused or failed top-level load of a foreign address leaves the current page as it was, with no error
// page in its place.
gboolean WindowShell::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError*, gpointer data) {
  auto* entry = static_cast<Entry*>(data);
  // TRUE suppresses WebKit's error page, but only for addresses the window may not show; failures
  // of its own content still show one.
  return may_show_top_level(*entry, failing_uri ? failing_uri : "") ? FALSE : TRUE;
}

// Returning no view refuses every request to create a new web view.
GtkWidget* WindowShell::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

}  // namespace orvane
