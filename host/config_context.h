// The compiled-in configuration context (configuration, embedded assets, content security policy), checked on
// a thread with an 8 MiB stack before the window shell starts.
#pragma once

#include <expected>
#include <string>

#include "host/embedded_assets.h"

namespace orvane {

struct ConfigContext {
  const AssetCatalog* assets;
  std::string content_security_policy;
};

// Checks the asset table and that the entry document is present. Error: what is wrong.
std::expected<ConfigContext, std::string> build_config_context(const AssetCatalog& assets);

// Runs `build_config_context` on an 8 MiB-stack thread and waits. Ends the process with status 101 when the
// thread cannot be created ("unable to create thread with 8MiB stack") or the context cannot be built
// ("error while creating the generated configuration context: {}").
ConfigContext build_config_context_or_exit(const AssetCatalog& assets);

}  // namespace orvane
