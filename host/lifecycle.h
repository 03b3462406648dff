// What start-up and exit do with the stores and the sidecar: the shared state objects are registered in the
// fixed order (sidecar state, then the secrets vault before the window shell; the cache in the start-up hook),
// and the exit steps flush the cache and stop the sidecar.
#pragma once

#include "host/app.h"
#include "host/state_registry.h"

namespace orvane {

// Process start steps 3 and 4: an empty `LocalApiState`, then the secrets vault loaded into `SecretsCache`.
void register_early_state(StateRegistry& states);

// The start-up hook's and exit's work (cache load, sidecar start, flush, stop).
LifecycleHooks make_lifecycle_hooks();

}  // namespace orvane
