// Keeps the local API sidecar running: the first start happens on the caller's thread (the start-up hook), then
// a watcher thread waits for the sidecar's exit, reaps it at once, logs how it ended and starts a new one after
// a back-off, with a new token and whatever port the new one reports. The interface finds both again through
// its usual port lookup and 401 token refresh. After too many quick deaths in a row it gives up and says so in
// the desktop log and in the answer of `get_local_api_port`.
#pragma once

#include <atomic>
#include <chrono>
#include <expected>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "host/sidecar/local_api.h"

namespace orvane {

struct RestartPolicy {
  std::chrono::milliseconds first_delay{500};   // before the first restart; doubled after each quick death
  std::chrono::milliseconds max_delay{30000};
  // A sidecar that dies sooner than this after its start (or fails to start) is a quick death.
  std::chrono::milliseconds quick_death{60000};
  int max_quick_deaths = 5;                     // in a row; then no more restarts
};

class SidecarSupervisor {
 public:
  // `make_launch` is asked afresh for every start, so a restart hands the sidecar the secrets stored by then.
  SidecarSupervisor(LocalApiState& state, std::function<SidecarLaunch()> make_launch, RestartPolicy policy = {});
  ~SidecarSupervisor();
  SidecarSupervisor(const SidecarSupervisor&) = delete;
  SidecarSupervisor& operator=(const SidecarSupervisor&) = delete;

  // The first start, with the errors of `start_local_api`. A sidecar that never started is not restarted.
  std::expected<void, std::string> start();

  // Ends the watching (a restart waiting or under way is abandoned), then `stop_local_api`. Idempotent.
  void stop();

 private:
  void watch();
  // Waits for `pid` to exit; false when stopping.
  bool wait_for_exit(pid_t pid);
  // Sleeps `delay`; false when stopping.
  bool pause(std::chrono::milliseconds delay);
  SidecarLaunch launch_for_restart();
  void log(LogLevel level, const std::string& message) const;

  LocalApiState& state_;
  std::function<SidecarLaunch()> make_launch_;
  const RestartPolicy policy_;
  SidecarLaunch first_launch_;  // its log directory and log sink serve the stop
  bool started_ = false;        // a supervisor that never started has nothing to stop
  std::chrono::steady_clock::time_point started_at_;
  std::thread watcher_;
  int wake_fd_ = -1;  // eventfd written by stop()
  std::atomic<bool> stopping_{false};
  std::mutex stop_mutex_;
  bool stopped_ = false;
};

}  // namespace orvane
