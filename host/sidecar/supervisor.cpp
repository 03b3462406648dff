/*
 * Runs the sidecar under a watcher thread. start() takes a launch, starts the first sidecar on the
 * caller's thread and spawns watch(), which blocks on the current child's exit, forgets it, counts
 * quick deaths and restarts after a back-off until a start succeeds or the limit is reached, then
 * gives up. stop() raises stopping_ and signals the eventfd, waking whichever poll the watcher
 * sits in, joins it, and only then stops the sidecar.
 */
#include "host/sidecar/supervisor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/sidecar/child_process.h"

namespace orvane {
namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// first_delay doubled for each quick death before this one, capped.
milliseconds backoff(const RestartPolicy& policy, int quick_deaths) {
  milliseconds delay = policy.first_delay;
  // With first_delay 20 ms, 0 or 1 quick deaths give 20, 2 give 40, 3 give 80; doubling stops at
  // max_delay, so a large count cannot overflow.
  for (int i = 1; i < quick_deaths && delay < policy.max_delay; ++i) delay *= 2;
  return std::min(delay, policy.max_delay);
}
}  // namespace

SidecarSupervisor::SidecarSupervisor(LocalApiState& state, std::function<SidecarLaunch()> make_launch,
                                     RestartPolicy policy)
    : state_(state), make_launch_(std::move(make_launch)), policy_(policy) {
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SidecarSupervisor::~SidecarSupervisor() {
  stop();
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

void SidecarSupervisor::log(LogLevel level, const std::string& message) const {
  if (first_launch_.log) first_launch_.log(level, message);
}

std::expected<void, std::string> SidecarSupervisor::start() {
  first_launch_ = make_launch_();
  // Set before the first start, so stop() runs stop_local_api even when that start fails; on
  // failure no watcher is spawned, so nothing is restarted.
  started_ = true;
  started_at_ = Clock::now();
  if (auto started = start_local_api(state_, first_launch_); !started) return started;
  try {
    watcher_ = std::thread([this] { watch(); });
  } catch (const std::system_error& e) {
    // The sidecar runs all the same; it just will not be restarted.
    log(LogLevel::Warn, std::string("cannot watch the local API sidecar: ") + e.what());
  }
  return {};
}

void SidecarSupervisor::stop() {
  std::lock_guard lock(stop_mutex_);
  if (stopped_) return;
  stopped_ = true;
  stopping_ = true;
  if (wake_fd_ >= 0) {
    const std::uint64_t one = 1;
    // Nothing reads this counter back, so after this write the eventfd stays readable and every
    // later poll in the watcher returns at once.
    [[maybe_unused]] ssize_t n = ::write(wake_fd_, &one, sizeof one);
  }
  if (watcher_.joinable()) watcher_.join();
  if (started_) stop_local_api(state_, first_launch_.log_dir, first_launch_.log);
}

bool SidecarSupervisor::wait_for_exit(pid_t pid) {
  const int exit_fd = open_exit_watch(pid);
  for (;;) {
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {exit_fd, POLLIN, 0}};
    // Without a pidfd (old kernels) the exit is looked for every 200 ms instead.
    const int ready = ::poll(fds, exit_fd >= 0 ? 2 : 1, exit_fd >= 0 ? -1 : 200);
    // Any poll error other than EINTR ends the watch as a stop would.
    if (ready < 0 && errno != EINTR) break;
    // Checked before the exit, so a stop wins even when the child died at the same moment.
    if (stopping_) break;
    if ((exit_fd >= 0 && fds[1].revents) || (exit_fd < 0 && child_exit_description(pid))) {
      ::close(exit_fd);
      return true;
    }
  }
  if (exit_fd >= 0) ::close(exit_fd);
  return false;
}

bool SidecarSupervisor::pause(milliseconds delay) {
  pollfd fd{wake_fd_, POLLIN, 0};
  const auto until = Clock::now() + delay;
  while (!stopping_) {
    // Recomputed on every pass, so an interrupted or early poll resumes the remaining delay; each
    // poll is capped at 60 s to fit its int timeout.
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
    if (left <= 0) return true;
    ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 60000)));
  }
  return false;
}

SidecarLaunch SidecarSupervisor::launch_for_restart() {
  SidecarLaunch launch = make_launch_();
  launch.renew_token = true;
  launch.caller_outlives_sidecar = true;  // this thread is joined before the stop kills the sidecar
  // Lets start_local_api check for a stop while the start is under way.
  launch.cancelled = [this] { return stopping_.load(); };
  return launch;
}

void SidecarSupervisor::watch() {
  int quick_deaths = 0;
  for (;;) {
    const auto pid = state_.child_pid();
    if (!pid || !wait_for_exit(*pid)) return;
    auto how = forget_exited_sidecar(state_, *pid, first_launch_.log_dir);
    if (!how) return;  // stopped meanwhile
    log(LogLevel::Warn, "local API sidecar exited unexpectedly pid=" + std::to_string(*pid) + " (" + *how + ")");
    // With quick_death 60 s and limit 3, the first death gives 1 and a 20 ms delay, the next 2 and
    // 40 ms, the third 3 and the give-up, after three starts in all; a sidecar that outlived
    // quick_death resets the count to 0.
    quick_deaths = Clock::now() - started_at_ < policy_.quick_death ? quick_deaths + 1 : 0;

    // Restart until one start succeeds, counting failed starts as quick deaths.
    std::string last_failure = *how;
    for (;;) {
      if (quick_deaths >= policy_.max_quick_deaths) {
        const std::string times = std::to_string(quick_deaths);
        log(LogLevel::Error, "local API sidecar gave up after " + times +
                                 " quick exits in a row (last: " + last_failure +
                                 "); it will not be restarted until Orvane is restarted");
        give_up_local_api(state_, "Local API sidecar stopped after " + times +
                                      " quick exits in a row (last: " + last_failure +
                                      "); see local-api.log and restart Orvane");
        return;
      }
      const milliseconds delay = backoff(policy_, quick_deaths);
      log(LogLevel::Info, "restarting local API sidecar in " + std::to_string(delay.count()) + " ms");
      if (!pause(delay)) return;
      // Reset before each attempt, so the next death is measured from this restart.
      started_at_ = Clock::now();
      auto started = start_local_api(state_, launch_for_restart());
      // A stop during the start returns here; stop() then joins this thread and stops whatever
      // sidecar was started.
      if (stopping_) return;
      if (started) break;
      last_failure = started.error();
      log(LogLevel::Error, "local API sidecar failed to restart: " + last_failure);
      ++quick_deaths;
    }
  }
}

}  // namespace orvane
