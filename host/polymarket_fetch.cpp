/*
 * Fetches JSON from the Polymarket API with libcurl after checking the path and the query
 * parameters. The header and body callbacks fill an Exchange, which tracks the last status line,
 * whether a final header block has ended, and the body up to a size cap. fetch_polymarket then
 * reports, in this order: an HTTP error status, an oversized body, a curl failure, or the body as
 * lossy UTF-8. Redirects are not followed, and only http and https are allowed.
 */
#include "host/polymarket_fetch.h"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "host/sidecar/utf8_lossy.h"

namespace orvane {
namespace {

// Standard reason phrases are used in preference to the server's text. An empty result means the
// server's own reason, if any, is used instead.
std::string_view canonical_reason(long status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
  }
}

bool is_success(long status) { return status >= 200 && status <= 299; }

struct Exchange {
  std::size_t max_body = 0;
  // Only the final status line (the last one seen) counts, which is why a new one overwrites this
  // field.
  long status = 0;              // of the last status line seen
  std::string reason;           // as the server wrote it
  // Set only by the blank line that ends a final (2xx or higher) header block.
  bool headers_complete = false;
  bool body_too_large = false;
  std::string body;
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  std::string_view line(data, size * count);
  // Each new status line starts a fresh header block, clearing the previous reason and completion
  // flag.
  if (line.starts_with("HTTP/")) {
    ex->headers_complete = false;
    ex->reason.clear();
    auto sp = line.find(' ');
    if (sp != std::string_view::npos) {
      auto rest = line.substr(sp + 1);
      // For "HTTP/1.1 404 Not Found\r\n", rest is "404 Not Found\r\n", so the status is 404. The
      // reason begins four characters on, is "Not Found" once the line ending is trimmed, and
      // exists only when rest is longer than four.
      ex->status = std::strtol(std::string(rest.substr(0, 3)).c_str(), nullptr, 10);
      if (rest.size() > 4) {
        auto reason = rest.substr(4);
        while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.remove_suffix(1);
        ex->reason = std::string(reason);
      }
    }
  } else if (line == "\r\n" || line == "\n") {
    if (ex->status >= 200) ex->headers_complete = true;  // 1xx interim answers are followed by the real one
  }
  return size * count;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  const size_t n = size * count;
  // A failing answer's body is accepted and discarded, so the transfer ends normally.
  if (!is_success(ex->status)) return n;  // only the status is reported
  // With a cap of 1000, a 900-byte body and a 200-byte chunk, 1100 exceeds the cap. Returning a
  // count other than n makes curl stop with a write error.
  if (ex->body.size() + n > ex->max_body) {
    ex->body_too_large = true;
    return 0;  // aborts the transfer
  }
  ex->body.append(data, n);
  return n;
}

std::string status_text(const Exchange& ex) {
  std::string text = std::to_string(ex.status);
  auto reason = canonical_reason(ex.status);
  if (!reason.empty()) return text + " " + std::string(reason);
  if (!ex.reason.empty()) return text + " " + utf8_lossy(ex.reason);
  return text;
}

bool curl_ready() {
  static std::once_flag once;
  static bool ok = false;
  // Worker threads may race to the first fetch; call_once runs the global init exactly once. A
  // failed init is remembered and never retried.
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

}  // namespace

std::string polymarket_base_url() {
  std::string base = kPolymarketDefaultBaseUrl;
  // The environment variable overrides the default only when it is set and non-empty.
  if (const char* env = std::getenv(kPolymarketBaseUrlEnv); env && *env) base = env;
  while (base.ends_with('/')) base.pop_back();
  return base;
}

std::optional<std::string> polymarket_request_path(std::string_view path) {
  while (path.starts_with('/')) path.remove_prefix(1);
  const std::string_view endpoint = path.substr(0, path.find('/'));
  if (endpoint != "events" && endpoint != "markets" && endpoint != "tags") return std::nullopt;
  // Any ".." is refused, even inside a name such as "a..b".
  if (path.find("..") != std::string_view::npos) return std::nullopt;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    // '?' and '#' are refused so that the query can only come from params.
    if (c == '\\' || c == '?' || c == '#' || u < 0x20 || u == 0x7F) return std::nullopt;
  }
  // Escapes for '.', '/' and '\' are refused in either case. A truncated escape like a trailing
  // "%2" yields a short code that matches none.
  for (size_t pct = path.find('%'); pct != std::string_view::npos; pct = path.find('%', pct + 1)) {
    std::string code(path.substr(pct + 1, 2));
    for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (code == "2e" || code == "2f" || code == "5c") return std::nullopt;
  }
  return std::string(path);
}

std::optional<std::string> polymarket_params_error(std::string_view params) {
  // Only control characters are checked; everything else in params goes into the URL as given.
  for (char c : params) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
      return std::string("Invalid arguments for fetch_polymarket: \"params\" must not contain control characters "
                         "(such as CR or LF)");
  }
  return std::nullopt;
}

std::expected<std::string, std::string> fetch_polymarket(std::string_view path, std::string_view params,
                                                         const PolymarketFetchOptions& options) {
  auto request_path = polymarket_request_path(path);
  if (!request_path) return std::unexpected(std::string("Invalid Polymarket path"));
  if (auto refused = polymarket_params_error(params)) return std::unexpected(std::move(*refused));
  // The '?' is added even when params is empty.
  const std::string url = options.base_url + "/" + *request_path + "?" + std::string(params);

  if (!curl_ready()) return std::unexpected(std::string("HTTP client error: libcurl could not be initialised"));
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return std::unexpected(std::string("HTTP client error: libcurl could not create a handle"));
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, "Accept: application/json"), &curl_slist_free_all);

  Exchange ex;
  ex.max_body = options.max_body_bytes;
  std::array<char, CURL_ERROR_SIZE> error{};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 3xx is reported as an HTTP error, and peer and host
  // certificate checks stay on.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  // The empty string enables every decoding curl supports, so the body callback sees decoded
  // bytes.
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded bytes
  // The time-out covers the whole transfer.
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-up time-outs
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error.data());
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &ex);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &ex);

  const CURLcode rc = curl_easy_perform(h);
  // curl's error buffer is more specific than the generic text for the code, so it is used when
  // filled.
  const std::string detail = error[0] ? std::string(error.data()) : std::string(curl_easy_strerror(rc));

  // The HTTP status takes precedence over any later curl error. A failure after complete headers
  // is reported as a body read failure.
  if (ex.headers_complete && !is_success(ex.status)) return std::unexpected("Polymarket HTTP " + status_text(ex));
  if (ex.body_too_large)
    return std::unexpected("Read body failed: the answer is larger than " +
                           std::to_string(options.max_body_bytes / 1024) + " KiB; ask for fewer items");
  if (rc != CURLE_OK) {
    if (ex.headers_complete) return std::unexpected("Read body failed: " + detail);
    return std::unexpected("Polymarket fetch failed: " + detail);
  }
  // Invalid UTF-8 in the body is replaced rather than refused.
  return utf8_lossy(ex.body);
}

}  // namespace orvane
