// Show-or-create of the three on-demand windows, and closing them. Main-thread only (the dispatcher forwards
// calls from worker threads). Errors are the one-line texts the interface shows.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "host/window_shell.h"

namespace orvane {

// "orvane://localhost/live-channels.html" for no or an empty base; else "<base without trailing slashes>/
// live-channels.html" when that is an absolute https address (http only on a loopback host) with no query,
// fragment or credentials. Error: "Invalid base URL".
std::expected<std::string, std::string> live_channels_content_url(const std::optional<std::string>& base_url);

std::expected<void, std::string> open_settings_window(WindowShell& shell);
std::expected<void, std::string> open_live_channels_window(WindowShell& shell, const std::optional<std::string>& base_url);
std::expected<void, std::string> open_youtube_login_window(WindowShell& shell);

std::expected<void, std::string> close_settings_window(WindowShell& shell);
std::expected<void, std::string> close_live_channels_window(WindowShell& shell);

bool is_loopback_host(std::string_view host);  // "localhost", "127.0.0.1", "[::1]" / "::1"

}  // namespace orvane
