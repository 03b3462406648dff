/*
 * Opens, focuses and closes the on-demand settings, live-channels and sign-in windows through a
 * WindowShell. Each open call goes through show_or_create. If a window with that label is already
 * open, it is presented unchanged. Otherwise a content callback supplies the page URL, the window
 * spec is looked up by label and a new window is created. Because the callbacks run only when a
 * window must be created, URL errors surface only then.
 */
#include "host/windows.h"

#include <functional>

namespace orvane {
namespace {

struct WindowTexts {
  const char* focus_failed;
  const char* create_failed;
};

std::expected<void, std::string> show_or_create(WindowShell& shell, std::string_view label, const WindowTexts& texts,
                                                const std::function<std::expected<std::string, std::string>()>& content) {
  if (GtkWindow* existing = shell.find(label)) {
    // Already open: bring it to the front and leave its content alone.
    gtk_widget_show(GTK_WIDGET(existing));
    gtk_window_present(existing);
    return {};
  }
  auto url = content();
  if (!url) return std::unexpected(url.error());
  // The label must name a spec that find_window_spec knows, because the result is dereferenced
  // with no check.
  const WindowSpec* spec = find_window_spec(label);
  auto created = shell.create(*spec, *url);
  if (!created) return std::unexpected(std::string(texts.create_failed) + created.error());
  // Settings opened while main is absent stays non-transient, even if main appears later.
  if (label == "settings") {
    // Kept in front of the main window while both exist.
    if (GtkWindow* main = shell.find("main")) gtk_window_set_transient_for(*created, main);
  }
  gtk_window_present(*created);
  return {};
}

}  // namespace

bool is_loopback_host(std::string_view host) {
  return host == "localhost" || host == "127.0.0.1" || host == "[::1]" || host == "::1";
}

std::expected<std::string, std::string> live_channels_content_url(const std::optional<std::string>& base_url) {
  if (!base_url || base_url->empty()) return asset_url("live-channels.html");
  std::string base = *base_url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::unexpected<std::string> invalid("Invalid base URL");
  // A query or fragment in the base would swallow the appended path, so it is rejected before
  // parsing.
  if (base.find_first_of("?#") != std::string::npos) return invalid;
  std::string candidate = base + "/live-channels.html";
  GUri* uri = g_uri_parse(candidate.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return invalid;
  // GLib getters can return null; mapping them to empty strings makes the allowed test fail
  // instead of crashing.
  std::string scheme = g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "";
  std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
  bool allowed = !host.empty() && g_uri_get_userinfo(uri) == nullptr &&
                 (scheme == "https" || (scheme == "http" && is_loopback_host(host)));
  // Returns GLib's re-serialised form, not candidate. The URI is freed before the allowed check so
  // both exits release it.
  gchar* written = g_uri_to_string(uri);
  std::string normalised = written;
  g_free(written);
  g_uri_unref(uri);
  if (!allowed) return invalid;
  return normalised;
}

std::expected<void, std::string> open_settings_window(WindowShell& shell) {
  return show_or_create(shell, "settings", {"Failed to focus settings window: ", "Failed to create settings window: "},
                        [] { return std::expected<std::string, std::string>(asset_url("settings.html")); });
}

std::expected<void, std::string> open_live_channels_window(WindowShell& shell, const std::optional<std::string>& base_url) {
  return show_or_create(shell, "live-channels",
                        {"Failed to focus live channels window: ", "Failed to create live channels window: "},
                        [&] { return live_channels_content_url(base_url); });
}

std::expected<void, std::string> open_youtube_login_window(WindowShell& shell) {
  return show_or_create(shell, "youtube-login",
                        {"Failed to focus YouTube login window: ", "Failed to create YouTube login window: "},
                        []() -> std::expected<std::string, std::string> {
                          GError* error = nullptr;
                          // Parsing only validates the constant; on success the unmodified
                          // constant is returned.
                          GUri* uri = g_uri_parse(std::string(kSignInPageUrl).c_str(), G_URI_FLAGS_NONE, &error);
                          if (!uri) {
                            std::string message = std::string("Invalid URL: ") + (error ? error->message : "");
                            g_clear_error(&error);
                            return std::unexpected(message);
                          }
                          g_uri_unref(uri);
                          return std::string(kSignInPageUrl);
                        });
}

// Returns success whether or not a settings window was open.
std::expected<void, std::string> close_settings_window(WindowShell& shell) {
  shell.close("settings");
  return {};
}

std::expected<void, std::string> close_live_channels_window(WindowShell& shell) {
  shell.close("live-channels");
  return {};
}

}  // namespace orvane
