/*
 * register_early_state adds the sidecar state and then a secrets cache already loaded from the
 * keyring, logging how long the keyring read took. make_lifecycle_hooks returns four closures:
 * load the cache file, start the sidecar, flush the cache, and stop the sidecar. The start and
 * stop closures share one heap slot holding the supervisor.
 */
#include "host/lifecycle.h"

#include <chrono>

#include "host/desktop_log.h"
#include "host/sidecar/local_api.h"
#include "host/sidecar/supervisor.h"
#include "host/stores/persistent_cache.h"
#include "host/stores/secrets_vault.h"

namespace orvane {

void register_early_state(StateRegistry& states) {
  states.manage(std::make_shared<LocalApiState>());
  auto secrets = std::make_shared<SecretsCache>();
  // Measured for the start-up benchmark: the keyring read happens before the window exists.
  const auto began = std::chrono::steady_clock::now();
  secrets->load();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
  append_desktop_log(LogLevel::Info, "start-up wait: keyring read " + std::to_string(elapsed) + " ms");
  states.manage(std::move(secrets));
}

LifecycleHooks make_lifecycle_hooks() {
  LifecycleHooks hooks;
  // Made by the start-up hook, stopped by the exit steps (which run twice; the stop is idempotent).
  auto supervisor = std::make_shared<std::unique_ptr<SidecarSupervisor>>();
  hooks.load_cache = [](StateRegistry& states) {
    nlohmann::json entries = nlohmann::json::object();
    // Without a cache path, the cache starts as an empty object.
    if (auto path = cache_file_path()) entries = load_cache_file(*path).entries;
    states.manage(std::make_shared<PersistentCache>(std::move(entries)));
  };
  hooks.start_sidecar = [supervisor](StateRegistry& states) -> std::expected<void, std::string> {
    auto api = states.try_get<LocalApiState>();
    if (!api) return std::unexpected(std::string("Failed to lock local API state"));
    // A second start call succeeds without starting a second sidecar.
    if (*supervisor) return {};
    auto secrets = states.try_get<SecretsCache>();
    // The supervisor gets a factory, not a fixed launch, so the secrets are read whenever it calls
    // it rather than when the hook runs.
    auto make_launch = [secrets] {
      auto stored = [secrets] {
        if (!secrets) return SecretPairs{};
        auto pairs = secrets->ordered_secrets();
        return pairs ? *pairs : SecretPairs{};  // an unusable lock hands over no secrets
      };
      std::vector<std::string> names(SUPPORTED_SECRET_KEYS.begin(), SUPPORTED_SECRET_KEYS.end());
      return sidecar_launch_from_process(stored, std::move(names));
    };
    *supervisor = std::make_unique<SidecarSupervisor>(*api, make_launch);
    return (*supervisor)->start();
  };
  hooks.flush_cache = [](StateRegistry& states) {
    auto cache = states.try_get<PersistentCache>();
    if (!cache) return;
    // A failed flush is ignored, so exit carries on.
    if (auto path = cache_file_path()) (void)cache->flush(*path);
  };
  hooks.stop_sidecar = [supervisor](StateRegistry& states) {
    // If the sidecar was never started through the supervisor, the local API state is still
    // stopped directly.
    if (*supervisor) (*supervisor)->stop();
    else if (auto api = states.try_get<LocalApiState>()) stop_local_api(*api);
  };
  return hooks;
}

}  // namespace orvane
