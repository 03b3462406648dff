/*
 * Answers requests on the app's custom scheme from an embedded AssetCatalog and registers that
 * scheme with a WebKit context. answer_asset_request is the pure part: it checks the address
 * against kAssetOrigin, resolves and decodes the catalog entry, and chooses status, type and body.
 * serve wraps that answer in a WebKit response with security headers. register_asset_scheme hands
 * the catalog to WebKit as a raw pointer, so the catalog must outlive the context.
 */
#include "host/asset_scheme.h"

#include <libsoup/soup.h>

#include "host/app_config.h"
#include "host/desktop_log.h"

namespace orvane {

AssetResponse answer_asset_request(const AssetCatalog& catalog, std::string_view uri) {
  const std::string origin(kAssetOrigin);
  AssetResponse not_found{404, "text/plain; charset=utf-8", "Not found"};
  if (uri.substr(0, origin.size()) != origin) return not_found;
  auto rest = uri.substr(origin.size());
  // The character after the origin must begin a path, query or fragment. Otherwise the address
  // merely shares the prefix, as a longer host name would, and is refused; an empty rest goes to
  // resolve.
  if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#') return not_found;  // another host
  const auto* entry = catalog.resolve(rest);
  if (!entry) return not_found;
  auto bytes = catalog.decode(*entry);
  if (!bytes) {
    // The decoder's detail goes only to the desktop log; the page sees a generic 500 text.
    append_desktop_log(LogLevel::Error, bytes.error());
    return {500, "text/plain; charset=utf-8", "Asset could not be decoded"};
  }
  return {200, std::string(mime_type_for(entry->path)), std::move(*bytes)};
}

namespace {

void serve(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto* catalog = static_cast<const AssetCatalog*>(user_data);
  AssetResponse answer = answer_asset_request(*catalog, webkit_uri_scheme_request_get_uri(request));
  // The body moves into a heap string so GBytes can point at its characters; the free function
  // deletes that string when the last GBytes reference goes, which can be after serve returns.
  auto* text = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, text);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  // The reason phrase is picked from the three statuses answer_asset_request produces.
  webkit_uri_scheme_response_set_status(response, answer.status, answer.status == 200 ? "OK" : answer.status == 404 ? "Not Found" : "Internal Server Error");
  webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Every response carries the policy, the 404 and 500 answers included.
  soup_message_headers_append(headers, "Content-Security-Policy", content_security_policy().c_str());
  soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership of headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const AssetCatalog& catalog) {
  // No destroy notify is given, so nothing frees the catalog; the const_cast only fits the
  // gpointer parameter, and serve casts back to const.
  webkit_web_context_register_uri_scheme(context, std::string(kAssetScheme).c_str(), serve,
                                         const_cast<AssetCatalog*>(&catalog), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, std::string(kAssetScheme).c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(kAssetScheme).c_str());
}

}  // namespace orvane
