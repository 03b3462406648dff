/*
 * Starts, tracks and stops the local API sidecar, a Node.js script run as the leader of its own
 * process group. `start_local_api` checks the resource directory, script, interpreter and log
 * directory, opens the log, builds the child's environment (inherited entries minus the secret
 * names, then fixed settings, the token and the injected secrets), spawns it and waits for the
 * port it writes to a file. `LocalApiState` keeps the child id, port and token under three
 * separate mutexes, which the functions here reach through `LocalApiStateAccess`. `stop_local_api`
 * and `forget_exited_sidecar` clear the child and port and remove the port file.
 */
#include "host/sidecar/local_api.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/app_paths.h"
#include "host/sidecar/child_process.h"

// Read only by `sidecar_launch_from_process`, which copies every entry at the time of the call.
extern char** environ;

namespace orvane {
namespace fs = std::filesystem;

// `child()` hands out a reference without locking, so callers hold `child_mutex()` first, as every
// caller here does.
struct LocalApiStateAccess {
  static std::mutex& child_mutex(LocalApiState& s) { return s.child_mutex_; }
  static std::optional<pid_t>& child(LocalApiState& s) { return s.child_; }
  static void set_port(LocalApiState& s, std::optional<std::uint16_t> port) {
    std::lock_guard lock(s.port_mutex_);
    s.port_ = port;
  }
  // The reason stays stored after later `set_port` calls, so `port()` reports it instead of "Port
  // not yet assigned" whenever no port is set.
  static void give_up(LocalApiState& s, std::string reason) {
    std::lock_guard lock(s.port_mutex_);
    s.port_.reset();
    s.given_up_ = std::move(reason);
  }
  // The first start makes a token; later starts reuse it unless `renew` is set, so clients holding
  // the old token keep working across a restart.
  static std::string token_for_start(LocalApiState& s, bool renew) {
    std::lock_guard lock(s.token_mutex_);
    if (!s.token_ || renew) s.token_ = generate_local_token();
    return *s.token_;
  }
};

// While no port is set, the error is the give-up reason if one was recorded, else "Port not yet
// assigned".
std::expected<std::uint16_t, std::string> LocalApiState::port() const {
  std::lock_guard lock(port_mutex_);
  if (!port_) return std::unexpected(given_up_ ? *given_up_ : std::string("Port not yet assigned"));
  return *port_;
}

// The same value as `port()` without building error text; empty while a start is in progress or
// after a stop.
std::optional<std::uint16_t> LocalApiState::known_port() const {
  std::lock_guard lock(port_mutex_);
  return port_;
}

std::expected<std::string, std::string> LocalApiState::token() const {
  std::lock_guard lock(token_mutex_);
  if (!token_) return std::unexpected(std::string("Token not generated"));
  return *token_;
}

std::optional<pid_t> LocalApiState::child_pid() {
  std::lock_guard lock(child_mutex_);
  return child_;
}

namespace {
using Access = LocalApiStateAccess;

// The sidecar's environment: the inherited entries with names replaced in place or appended.
class EnvBlock {
 public:
  explicit EnvBlock(std::vector<std::string> entries) : entries_(std::move(entries)) {}
  // Drops every entry with the name, duplicates included.
  void remove(std::string_view name) {
    std::erase_if(entries_, [&](const std::string& e) { return has_name(e, name); });
  }
  // Replaces only the first matching entry in place, keeping its position, or appends when none
  // matches; e.g. set("A", "2") on {"A=1", "B=3"} gives {"A=2", "B=3"}.
  void set(std::string_view name, std::string_view value) {
    std::string entry = std::string(name) + "=" + std::string(value);
    for (auto& e : entries_)
      if (has_name(e, name)) {
        e = std::move(entry);
        return;
      }
    entries_.push_back(std::move(entry));
  }
  // Adds the entry only when the inherited environment has none, so a value the user set wins.
  void set_default(std::string_view name, std::string_view value) {
    for (const auto& e : entries_)
      if (has_name(e, name)) return;
    entries_.push_back(std::string(name) + "=" + std::string(value));
  }
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  // The byte after the name must be "=", so "LOCAL_API_PORT_FILE=x" does not match
  // "LOCAL_API_PORT", and a bare "NAME" without "=" matches nothing.
  static bool has_name(std::string_view entry, std::string_view name) {
    return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
  }
  std::vector<std::string> entries_;
};

// Owns the two log descriptors until the child has its own copies.
struct FdPair {
  // Both descriptors are closed on every return; after a successful spawn the child already holds
  // its own copies on descriptors 1 and 2.
  int out = -1, err = -1;
  ~FdPair() {
    if (out >= 0) ::close(out);
    if (err >= 0) ::close(err);
  }
};

}  // namespace

// The child mutex is held for the whole start, so concurrent starts run one after another and a
// second call finds the child recorded and returns success without starting another. The port is
// cleared first so readers see no port while this start is under way.
std::expected<void, std::string> start_local_api(LocalApiState& state, const SidecarLaunch& launch) {
  auto log = [&](LogLevel level, const std::string& message) {
    if (launch.log) launch.log(level, message);
  };
  std::lock_guard child_lock(Access::child_mutex(state));
  auto& child = Access::child(state);
  if (child) return {};
  Access::set_port(state, std::nullopt);

  // Without a resolved absolute resource directory the script would be looked up relative to the current
  // directory, which could run anyone's code: refuse instead.
  if (!launch.resource_dir) return std::unexpected(launch.resource_dir.error());
  const fs::path resource_dir = *launch.resource_dir;
  if (!resource_dir.is_absolute())
    return std::unexpected("Failed to resolve app resource dir: not an absolute path: " + resource_dir.string());
  const fs::path script = resource_dir / "sidecar" / "local-api-server.mjs";
  const fs::path resource_root = resource_root_for(resource_dir);
  std::error_code ec;
  if (!fs::exists(script, ec)) return std::unexpected("Local API sidecar script missing at " + script.string());

  auto node = find_node_interpreter(launch.node, resource_dir, launch.log);
  if (!node) return std::unexpected(std::string("Node.js executable not found. Install Node 18+ or set LOCAL_API_NODE_BIN"));

  if (!launch.log_dir) return std::unexpected(launch.log_dir.error());
  const fs::path port_file = *launch.log_dir / "sidecar.port";
  // Removed before spawning, so the only file `read_port_file` can find is one written by this
  // child.
  fs::remove(port_file, ec);  // a stale port from an earlier run must never be read as this one's

  const fs::path log_path = *sidecar_log_path(launch.log_dir);
  FdPair fds;
  // 0600 like "desktop.log": the sidecar logs request addresses.
  fds.out = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fds.out < 0)
    return std::unexpected("Failed to open local API log " + log_path.string() + ": " + std::strerror(errno));
  // A second descriptor on the same open file, numbered 3 or higher, gives stdout and stderr
  // separate ends that both append to the log.
  fds.err = ::fcntl(fds.out, F_DUPFD_CLOEXEC, 3);
  if (fds.err < 0) return std::unexpected(std::string("Failed to clone local API log handle: ") + std::strerror(errno));

  log(LogLevel::Info, "starting local API sidecar script=" + script.string() + " resource_root=" +
                          resource_root.string() + " log=" + log_path.string());
  log(LogLevel::Info, "resolved node binary=" + node->string());
  log(LogLevel::Info, "local API sidecar preferred port=" + std::to_string(DEFAULT_LOCAL_API_PORT) +
                          " port_file=" + port_file.string());

  // Made before the environment is built, since the child reads it from `LOCAL_API_TOKEN`.
  const std::string token = Access::token_for_start(state, launch.renew_token);

  const std::string script_arg = sanitize_path_for_node(script);
  const std::string resource_root_arg = sanitize_path_for_node(resource_root);
  log(LogLevel::Info, "node args: script=" + script_arg + " resource_dir=" + resource_root_arg);

  // Secret names are removed from the inherited copy before anything is set, so a stale value from
  // the host's own environment never reaches the child.
  EnvBlock env(launch.inherited_env);
  for (const auto& name : launch.secret_names) env.remove(name);
  env.set("LOCAL_API_PORT", std::to_string(DEFAULT_LOCAL_API_PORT));
  env.set("LOCAL_API_PORT_FILE", port_file.string());
  env.set("LOCAL_API_RESOURCE_DIR", resource_root_arg);
  env.set("LOCAL_API_DATA_DIR", sanitize_path_for_node(*launch.log_dir));
  env.set("LOCAL_API_MODE", kLocalApiMode);
  env.set("LOCAL_API_TOKEN", token);
  // Name lookups run on libuv's thread pool (4 threads by default); offline, a feed digest's lookups wait out
  // the resolver's time-out there and every other request of the sidecar waits behind them.
  env.set_default("UV_THREADPOOL_SIZE", "64");
  size_t injected = 0;
  if (launch.secrets) {
    for (const auto& [name, value] : launch.secrets()) {
      // The environment cannot carry these; passing them cut short would hand the sidecar a wrong key.
      if (name.empty() || name.find_first_of(std::string_view("=\0", 2)) != std::string::npos) {
        log(LogLevel::Warn, "skipped secret with a name the environment cannot carry");
        continue;
      }
      if (value.find('\0') != std::string::npos) {
        log(LogLevel::Warn, "skipped secret " + name + " for the sidecar: its value contains a NUL byte");
        continue;
      }
      env.set(name, value);
      ++injected;
    }
  }
  log(LogLevel::Info, "injected " + std::to_string(injected) + " keychain secrets into sidecar env");
  // Set after the secrets, so the child sees an empty value whatever was inherited or injected.
  env.set("CONVEX_URL", "");

  // The child runs in the script's directory with the script path as its only argument;
  // descriptors 1 and 2 both go to the log.
  SpawnRequest request{*node, {script_arg}, env.entries(), script.parent_path(), fds.out, fds.err,
                       launch.caller_outlives_sidecar};
  auto pid = spawn_group_leader(request);
  if (!pid) return std::unexpected("Failed to launch local API: " + pid.error());
  log(LogLevel::Info, "local API sidecar started pid=" + std::to_string(*pid));
  // Recorded before the port wait, so the exit branch below and any later stop find the process to
  // kill.
  child = *pid;

  const pid_t sidecar = *pid;
  PortWait wait;
  wait.timeout = launch.port_wait;
  // The wait ends early once the child has exited or the launcher cancels; capturing `launch` by
  // reference holds because `read_port_file` returns before this function does.
  wait.keep_waiting = [sidecar, &launch] {
    return !child_exit_description(sidecar) && !(launch.cancelled && launch.cancelled());
  };
  wait.owner = sidecar;  // node is exec'd in place, so the script's process id is the child's
  const auto port = read_port_file(port_file, wait);

  // A dead sidecar gets no port: assuming the default would send the token and keys to whoever holds it.
  if (auto exit = child_exit_description(sidecar)) {
    kill_group_and_reap(sidecar);
    child.reset();
    fs::remove(port_file, ec);
    return std::unexpected("Local API sidecar exited before reporting its port (" + *exit + ")");
  }
  // On cancel the child stays recorded and running, so a later `stop_local_api` can end it.
  if (launch.cancelled && launch.cancelled()) return std::unexpected(std::string("Local API sidecar start was cancelled"));
  if (port) {
    log(LogLevel::Info, "sidecar confirmed port=" + std::to_string(*port));
    Access::set_port(state, *port);
  } else {
    // Reached only with a live child and no file within `port_wait`.
    log(LogLevel::Warn, "sidecar port file not found within timeout, using default");
    Access::set_port(state, DEFAULT_LOCAL_API_PORT);
  }
  return {};
}

// `exchange` clears the record under the lock before the kill, so no other caller can reap or
// signal the same id; the port is cleared and the file removed even when no child was recorded.
void stop_local_api(LocalApiState& state, const std::expected<fs::path, std::string>& log_dir,
                    const DesktopLogSink& log) {
  {
    std::lock_guard child_lock(Access::child_mutex(state));
    if (auto pid = std::exchange(Access::child(state), std::nullopt)) {
      kill_group_and_reap(*pid);
      if (log) log(LogLevel::Info, "local API sidecar stopped");
    }
  }
  Access::set_port(state, std::nullopt);
  if (log_dir) {
    std::error_code ec;
    fs::remove(*log_dir / "sidecar.port", ec);
  }
}

// Acts only when `pid` is the recorded child, so a late report about an earlier child leaves a
// restarted one alone.
std::optional<std::string> forget_exited_sidecar(LocalApiState& state, pid_t pid,
                                                 const std::expected<fs::path, std::string>& log_dir) {
  std::lock_guard child_lock(Access::child_mutex(state));
  auto& child = Access::child(state);
  if (child != pid) return std::nullopt;
  // Read before reaping, since the description needs the unreaped child; "exited" when it is
  // somehow still running.
  std::string how = child_exit_description(pid).value_or("exited");
  kill_group_and_reap(pid);  // a zombie leader keeps its group id ours, so its leftover children can be killed
  child.reset();
  Access::set_port(state, std::nullopt);
  if (log_dir) {
    std::error_code ec;
    fs::remove(*log_dir / "sidecar.port", ec);
  }
  return how;
}

void give_up_local_api(LocalApiState& state, std::string reason) { Access::give_up(state, std::move(reason)); }

// Uses the default log directory and writes the stop message to the desktop log.
void stop_local_api(LocalApiState& state) {
  stop_local_api(state, logs_dir_path(), [](LogLevel level, std::string_view message) {
    append_desktop_log(level, message);
  });
}

// Copies the whole environment at call time; the secret names are removed only later, at start.
SidecarLaunch sidecar_launch_from_process(std::function<SecretPairs()> secrets, std::vector<std::string> secret_names) {
  std::vector<std::string> inherited;
  for (char** e = environ; e && *e; ++e) inherited.emplace_back(*e);
  return SidecarLaunch{
      .resource_dir = resource_dir_path(),
      .log_dir = logs_dir_path(),
      .secrets = std::move(secrets),
      .secret_names = std::move(secret_names),
      .node = NodeSearch::from_process(),
      .inherited_env = std::move(inherited),
      .log = [](LogLevel level, std::string_view message) { append_desktop_log(level, message); },
  };
}

}  // namespace orvane
