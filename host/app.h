// The running application: the GTK application (one instance per user session), the web context serving the
// embedded interface, the windows, the run-event rules and the exit steps.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/embedded_assets.h"
#include "host/startup_gate.h"
#include "host/state_registry.h"
#include "host/window_shell.h"

namespace orvane {

// What the start-up hook and the exit steps do with the stores and the sidecar; filled in by main().
struct LifecycleHooks {
  std::function<void(StateRegistry&)> load_cache;                                     // start-up hook, step 1-3
  std::function<std::expected<void, std::string>(StateRegistry&)> start_sidecar;      // start-up hook, step 4
  std::function<void(StateRegistry&)> flush_cache;                                    // exit step 1
  std::function<void(StateRegistry&)> stop_sidecar;                                   // exit step 2
  // Runs once this process is known to be the only instance, before the event loop starts.
  std::function<void(class Application&)> on_primary;
  // Installs the host bridge into a trusted window's content manager (empty: no bridge).
  std::function<void(WebKitUserContentManager*, const WindowSpec&)> install_bridge;
};

// Makes this process the one instance for the user's session. Answers an exit status when the process must end
// now: 0 after asking the running instance to show its main window, 1 when the session bus refused us.
std::optional<int> claim_single_instance(GtkApplication* app);

class Application {
 public:
  Application(GtkApplication* app, StateRegistry& states, const AssetCatalog& assets, LifecycleHooks hooks);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the event loop; call after `claim_single_instance`.
  int run(int argc, char** argv);

  // Quit from the menu, a signal or a test: runs the exit steps, then ends the event loop.
  void request_quit();
  // Exit steps: flush the cache, stop the sidecar. Idempotent: it runs for both "exit requested" and "exit".
  void run_exit_steps();

  WindowShell& shell() { return *shell_; }
  // Opens once the sidecar's start has finished; the commands reading its port and token wait here.
  StartupGate& sidecar_started() { return sidecar_started_; }
  StateRegistry& states() { return states_; }
  GtkApplication* gtk_app() { return app_; }

 private:
  static void on_activate(GApplication*, gpointer self);
  static void on_shutdown(GApplication*, gpointer self);
  void start_up_hook();
  void create_web_context();
  void install_signal_handlers();

  GtkApplication* app_;
  StateRegistry& states_;
  const AssetCatalog& assets_;
  LifecycleHooks hooks_;
  WebKitWebContext* context_ = nullptr;
  std::unique_ptr<WindowShell> shell_;
  bool started_ = false;
  StartupGate sidecar_started_;
  // Starts the sidecar and waits for its port while the main thread shows the window.
  std::thread sidecar_starter_;
  void finish_sidecar_start();
};

}  // namespace orvane
