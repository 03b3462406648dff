#include "host/url_policy.h"

#include <glib.h>

namespace orvane {

std::expected<std::string, std::string> check_open_url(std::string_view url) {
  std::string text(url);
  // GUri accepts bytes a browser would percent-encode; refuse white space and control bytes outright so the
  // opener never sees an argument that splits or hides part of the address.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return std::unexpected("Invalid URL");
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return std::unexpected("Invalid URL");
  gchar* lower_scheme = g_ascii_strdown(g_uri_get_scheme(uri), -1);
  std::string scheme = lower_scheme;
  g_free(lower_scheme);
  const char* raw_host = g_uri_get_host(uri);
  std::string host = raw_host ? raw_host : "";
  bool allowed = (scheme == "https" && !host.empty()) ||
                 (scheme == "http" && (host == "localhost" || host == "127.0.0.1"));
  gchar* written = g_uri_to_string(uri);
  std::string normalised = written;
  g_free(written);
  g_uri_unref(uri);
  if (!allowed) return std::unexpected("Only https:// URLs are allowed (http:// only for localhost)");
  return normalised;
}

}  // namespace orvane
