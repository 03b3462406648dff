// Compiled-in application configuration: no configuration file is read at run time.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/app_paths.h"

namespace orvane {

inline constexpr std::string_view kProductName = "Orvane";
inline constexpr std::string_view kExecutableName = "orvane";
inline constexpr std::string_view kAppVersion = "2.5.23";
inline constexpr std::string_view kEntryDocument = "index.html";

// The app's own scheme; every trusted page is served as "orvane://localhost/<asset>".
inline constexpr std::string_view kAssetScheme = "orvane";
inline constexpr std::string_view kAssetOrigin = "orvane://localhost";

inline constexpr std::string_view kDevServerOrigin = "http://localhost:3000";
inline constexpr std::string_view kProductWebOrigin = "https://orvane.app";
inline constexpr std::string_view kTechVariantWebOrigin = "https://tech.orvane.app";
inline constexpr std::string_view kVideoSiteOrigin = "https://www.youtube.com";
inline constexpr std::string_view kVideoNoCookieOrigin = "https://www.youtube-nocookie.com";
inline constexpr std::string_view kSignInPageUrl =
    "https://accounts.google.com/ServiceLogin?service=youtube&continue=https%3A%2F%2Fwww.youtube.com%2F";
inline constexpr std::string_view kSourceRepositoryUrl = "https://github.com/orvane-app/orvane";
inline constexpr std::string_view kAboutNotice = "Copyright \u00a9 2026 the Orvane authors";
inline constexpr std::string_view kAboutWebsiteLabel = "orvane.app";

// Background colour shown before a page paints: red 26, green 28, blue 30, alpha 255.
struct Rgba { int red, green, blue, alpha; };
inline constexpr Rgba kWindowBackground{26, 28, 30, 255};

struct WindowSpec {
  std::string_view label;
  std::string_view title;
  std::string_view document;      // embedded document, empty for an external page
  int width, height;              // inner size, logical pixels
  int min_width, min_height;      // 0 = no minimum
  bool app_background;            // kWindowBackground, else the toolkit's default
  bool trusted;                   // receives the host bridge (and passes the trusted-window check)
};

inline constexpr WindowSpec kWindowSpecs[] = {
    {"main", "Orvane", "index.html", 1440, 900, 1200, 720, true, true},
    {"settings", "Orvane Settings", "settings.html", 980, 600, 820, 480, true, true},
    {"live-channels", "Channel management - Orvane", "live-channels.html", 680, 760, 520, 600, true, true},
    {"youtube-login", "Sign in to YouTube", "", 500, 700, 0, 0, false, false},
};

const WindowSpec* find_window_spec(std::string_view label);
bool is_trusted_window_label(std::string_view label);

// The content security policy sent with every embedded page, directives in their fixed order.
const std::string& content_security_policy();

// "orvane://localhost/<document>"
std::string asset_url(std::string_view document);

}  // namespace orvane
