// Serves the embedded interface under "orvane://localhost/" to every web view of a context, each response
// carrying the content security policy. Unknown paths fall back to "index.html"; refused paths get 404.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

#include "host/embedded_assets.h"

namespace orvane {

// What the scheme answers for one request address; pure, so tests need no web view.
struct AssetResponse {
  int status;                // 200 or 404
  std::string content_type;
  std::string body;
};
AssetResponse answer_asset_request(const AssetCatalog& catalog, std::string_view uri);

void register_asset_scheme(WebKitWebContext* context, const AssetCatalog& catalog);

}  // namespace orvane
