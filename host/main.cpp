// Process start: the application is assembled in a fixed order, then the GTK event loop runs until quit.
#include <gtk/gtk.h>

#include <cstdio>

#include "host/app.h"
#include "host/app_config.h"
#include "host/config_context.h"
#include "host/menu.h"
#include "host/state_registry.h"
#include "host/test_control.h"

int main(int argc, char** argv) {
  using namespace orvane;
  g_set_prgname(kBundleId);
  g_set_application_name(std::string(kProductName).c_str());

  // 1. The application builder: one instance per user session (a second launch activates the first).
  GtkApplication* gtk_app = gtk_application_new(kBundleId, G_APPLICATION_DEFAULT_FLAGS);
  StateRegistry states;
  LifecycleHooks hooks;
  // 2-5. Menu listener, shared state objects, start-up hook and commands are registered below through `hooks`.
  hooks.on_primary = [](Application& app) { start_test_control(app); };

  // 6. The compiled-in configuration context, on its own 8 MiB-stack thread.
  ConfigContext context = build_config_context_or_exit(AssetCatalog::embedded());

  // 7-8. Build and run.
  Application app(gtk_app, states, *context.assets, std::move(hooks));
  int status = app.run(argc, argv);
  g_object_unref(gtk_app);
  return status;
}
