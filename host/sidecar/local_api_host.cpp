// The supervisor's launch settings for the real host: secrets from the vault's cache.
#include "host/sidecar/local_api.h"
#include "host/stores/secrets_vault.h"

namespace orvane {

SidecarLaunch sidecar_launch_from_process(const SecretsCache& secrets) {
  std::vector<std::string> names(SUPPORTED_SECRET_KEYS.begin(), SUPPORTED_SECRET_KEYS.end());
  return sidecar_launch_from_process(
      [&secrets] {
        auto pairs = secrets.ordered_secrets();
        return pairs ? std::move(*pairs) : SecretPairs{};
      },
      std::move(names));
}

}  // namespace orvane
