// Process start: the application is assembled in a fixed order, then the GTK event loop runs until quit.
#include <gtk/gtk.h>

#include <memory>

#include "host/app.h"
#include "host/app_config.h"
#include "host/bridge.h"
#include "host/commands.h"
#include "host/config_context.h"
#include "host/file_privacy.h"
#include "host/host_services.h"
#include "host/lifecycle.h"
#include "host/state_registry.h"
#include "host/test_control.h"
#include "host/worker_pool.h"

int main(int argc, char** argv) {
  using namespace orvane;
  // Before anything is written or any thread starts: every file and directory the app creates is the user's only.
  make_created_files_private();
  g_set_prgname(kBundleId);
  g_set_application_name(std::string(kProductName).c_str());

  // 1. The application, one instance per user session: a second launch shows the running one's main window,
  //    so two hosts never share the cache file, the vault or the sidecar's port file.
  GtkApplication* gtk_app = gtk_application_new(kBundleId, G_APPLICATION_DEFAULT_FLAGS);
  if (auto status = claim_single_instance(gtk_app)) {
    g_object_unref(gtk_app);
    return *status;
  }

  // 2-5. Shared state (sidecar state, then the vault), start-up hook, exit steps, menu listener and commands.
  StateRegistry states;
  register_early_state(states);
  LifecycleHooks hooks = make_lifecycle_hooks();
  // The async commands' workers live as long as the process: a fetch still running at exit is simply dropped.
  auto* workers = new WorkerPool(4);
  std::unique_ptr<HostCommandServices> services;
  std::unique_ptr<Dispatcher> dispatcher;
  std::unique_ptr<Bridge> bridge;
  hooks.on_primary = [&](Application& app) {
    services = std::make_unique<HostCommandServices>(states, app.shell());
    dispatcher = std::make_unique<Dispatcher>(*services, [workers](std::function<void()> job) { workers->submit(std::move(job)); });
    dispatcher->hold_sidecar_commands_at(&app.sidecar_started());
    bridge = std::make_unique<Bridge>(*dispatcher, app.shell());
    start_test_control(app);
  };
  hooks.install_bridge = [&](WebKitUserContentManager* content, const WindowSpec& spec) {
    if (bridge) bridge->install(content, spec);
  };

  // 6. The compiled-in configuration context, on its own 8 MiB-stack thread (status 101 on failure).
  ConfigContext context = build_config_context_or_exit(AssetCatalog::embedded());

  // 7-8. Build and run until quit.
  int status = 0;
  {
    Application app(gtk_app, states, *context.assets, std::move(hooks));
    status = app.run(argc, argv);
  }
  // Workers may still hold the command objects (a fetch in flight): they stay alive until the process ends.
  (void)services.release();
  (void)dispatcher.release();
  (void)bridge.release();
  g_object_unref(gtk_app);
  return status;
}
