#include "host/app_config.h"

#include <cstdlib>

namespace orvane {

const WindowSpec* find_window_spec(std::string_view label) {
  for (const auto& spec : kWindowSpecs)
    if (spec.label == label) return &spec;
  return nullptr;
}

bool is_trusted_window_label(std::string_view label) {
  return label == "main" || label == "settings" || label == "live-channels";
}

const std::string& content_security_policy() {
  static const std::string policy = [] {
    const std::string product(kProductWebOrigin), tech(kTechVariantWebOrigin), video(kVideoSiteOrigin),
        nocookie(kVideoNoCookieOrigin);
    const std::pair<const char*, std::string> directives[] = {
        {"default-src", "'self'"},
        {"connect-src", "'self' https: http://localhost:5173 http://127.0.0.1:* ws: wss: blob: data:"},
        {"img-src", "'self' data: blob: https:"},
        {"style-src", "'self' 'unsafe-inline'"},
        {"script-src", "'self' 'wasm-unsafe-eval' " + video},
        {"worker-src", "'self' blob:"},
        {"font-src", "'self' data: https:"},
        {"media-src", "'self' data: blob: https: http://127.0.0.1:* http://localhost:*"},
        {"frame-src", "'self' http://127.0.0.1:* http://localhost:* " + product + " " + tech + " " + video + " " + nocookie},
    };
    std::string text;
    for (const auto& [name, sources] : directives) {
      if (!text.empty()) text += "; ";
      text += name;
      text += ' ';
      text += sources;
    }
    text += ';';
    return text;
  }();
  return policy;
}

std::string asset_url(std::string_view document) {
  std::string url(kAssetOrigin);
  url += '/';
  url += document;
  return url;
}

}  // namespace orvane
