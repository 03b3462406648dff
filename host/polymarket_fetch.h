// The prediction-market fetch behind the `fetch_polymarket` command: one GET to the public data API, used by
// the interface when its own request from the web view fails. Blocking; run it on a worker thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr const char* kPolymarketDefaultBaseUrl = "https://gamma-api.polymarket.com";
inline constexpr const char* kPolymarketBaseUrlEnv = "ORVANE_POLYMARKET_BASE_URL";

// "ORVANE_POLYMARKET_BASE_URL" when set and not empty (tests point it at a loopback fixture), else the public
// address. A trailing "/" is dropped.
std::string polymarket_base_url();

struct PolymarketFetchOptions {
  std::string base_url = polymarket_base_url();
  std::chrono::milliseconds timeout{10000};         // whole request, connect to last byte
  std::size_t max_body_bytes = 16 * 1024 * 1024;    // decoded bytes; beyond it the fetch fails
};

// The path to request, or nothing when it is not allowed: leading "/" removed, its first segment must be exactly
// "events", "markets" or "tags" ("eventsadmin" is another endpoint), and it may not hold "..", "\", an encoded dot, slash or backslash, "?", "#" or a control
// character (the API has no need of them, and they could steer the request elsewhere on the host).
std::optional<std::string> polymarket_request_path(std::string_view path);

// The argument error for a query string holding a control character (CR and LF would end the request line and
// start a header of the caller's making), or nothing when `params` may be sent as given.
std::optional<std::string> polymarket_params_error(std::string_view params);

// GET <base>/<path>?<params> with "Accept: application/json", no redirects, TLS verification on, only http and
// https. Answers the body as UTF-8 (invalid sequences replaced by U+FFFD). Errors, one line each:
// "Invalid Polymarket path", the `polymarket_params_error` text, "HTTP client error: {}", "Polymarket fetch failed: {}" (connection, time-out),
// "Polymarket HTTP {}" (status and reason, e.g. "404 Not Found"), "Read body failed: {}".
std::expected<std::string, std::string> fetch_polymarket(std::string_view path, std::string_view params,
                                                         const PolymarketFetchOptions& options = {});

}  // namespace orvane
