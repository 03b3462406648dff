// The local API sidecar: the Node.js script that answers the interface's data requests on a loopback port. The
// host starts it from the start-up hook, publishes its port and token to the interface, and kills it at exit;
// `SidecarSupervisor` (supervisor.h) restarts it when it dies in between.
//
// Contract with the script: started as <node> <script> in the script's directory, with the "LOCAL_API_*"
// environment, the stored secrets and "CONVEX_URL" empty; it writes its port in decimal to the file named by
// "LOCAL_API_PORT_FILE" within about 5 seconds; stdout and stderr are appended to "local-api.log"; it is killed
// with SIGKILL (its whole process group) at exit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/desktop_log.h"

namespace orvane {

inline constexpr std::uint16_t DEFAULT_LOCAL_API_PORT = 46123;
// Tells the script it runs under the desktop host.
inline constexpr const char* kLocalApiMode = "desktop";

// Secret name/value pairs in the order they are handed to the sidecar.
using SecretPairs = std::vector<std::pair<std::string, std::string>>;
using DesktopLogSink = std::function<void(LogLevel, std::string_view)>;

// Port, child and token, each behind its own lock. Created empty at process start and kept for its life.
class LocalApiState {
 public:
  // For `get_local_api_port`: "Port not yet assigned" until a start has finished (and after a stop, and while
  // a dead sidecar is being restarted); the supervisor's reason once it gave up restarting.
  std::expected<std::uint16_t, std::string> port() const;
  // For `get_desktop_runtime_info`: the port if known, without failing.
  std::optional<std::uint16_t> known_port() const;
  // For `get_local_api_token`: "Token not generated" until a start reached the token step.
  std::expected<std::string, std::string> token() const;
  // Process id of the running sidecar (the leader of its own process group), if one is recorded.
  std::optional<pid_t> child_pid();

 private:
  friend struct LocalApiStateAccess;
  mutable std::mutex port_mutex_;
  std::optional<std::uint16_t> port_;
  std::optional<std::string> given_up_;  // under port_mutex_: why no port will come any more
  std::mutex child_mutex_;
  std::optional<pid_t> child_;
  mutable std::mutex token_mutex_;
  std::optional<std::string> token_;
};

// Where the interpreter is looked for. Relative entries (and the empty PATH entry, which means the current
// directory) are never used: code is only ever run from absolute locations.
struct NodeSearch {
  std::optional<std::string> node_bin_env;    // "LOCAL_API_NODE_BIN"
  std::string path_env;                       // "PATH"
  std::vector<std::filesystem::path> fixed_candidates = default_node_locations();

  static std::vector<std::filesystem::path> default_node_locations();
  static NodeSearch from_process();
};

// Everything a start needs, resolved by the caller so tests can point it anywhere.
struct SidecarLaunch {
  std::expected<std::filesystem::path, std::string> resource_dir;
  std::expected<std::filesystem::path, std::string> log_dir;
  // Snapshot of the stored secrets, taken under the secrets cache's lock (empty if that lock is unusable).
  std::function<SecretPairs()> secrets;
  // Every supported secret name: removed from the inherited environment so a key deleted in Settings cannot
  // reach the sidecar from the shell that launched the app.
  std::vector<std::string> secret_names;
  NodeSearch node;
  std::vector<std::string> inherited_env;     // "NAME=value" entries, normally the host's own environment
  DesktopLogSink log;
  std::chrono::milliseconds port_wait{5000};
  // A restart: the old token may have been seen by whatever took the dead sidecar's port, so a new one is made.
  bool renew_token = false;
  // The calling thread lives as long as the sidecar may run (the supervisor's): tie the sidecar's parent-death
  // signal to it even though it is not the main thread.
  bool caller_outlives_sidecar = false;
  // Polled during the port wait; true ends the start early (the child stays recorded for the stop to kill).
  std::function<bool()> cancelled{};
};

// The host's real directories, environment, interpreter search and desktop log.
SidecarLaunch sidecar_launch_from_process(std::function<SecretPairs()> secrets, std::vector<std::string> secret_names);

class SecretsCache;
// The same with the stored secrets in `SUPPORTED_SECRET_KEYS` order (none if the cache's lock is unusable) and
// every supported name scrubbed from the inherited environment. `secrets` must outlive the start.
SidecarLaunch sidecar_launch_from_process(const SecretsCache& secrets);

// Starts the sidecar unless one is recorded. Blocks up to `port_wait` for the port file while holding only the
// child lock (no main loop runs meanwhile). Call it from the main thread, or from a thread that outlives the
// sidecar (`caller_outlives_sidecar`): the sidecar's parent-death signal is tied to the thread that starts it.
// Errors (one line each): "Local API sidecar script missing at {}", "Node.js executable not found. Install
// Node 18+ or set LOCAL_API_NODE_BIN", the log and resource directory texts, "Failed to open local API log {}:
// {}", "Failed to clone local API log handle: {}", "Failed to launch local API: {}", "Local API sidecar
// exited before reporting its port ({})" when the script dies during the wait (the port then stays empty), and
// "Local API sidecar start was cancelled" when `cancelled` ended the wait.
std::expected<void, std::string> start_local_api(LocalApiState& state, const SidecarLaunch& launch);

// Kills the sidecar's process group with SIGKILL and reaps it, forgets the port, deletes the port file.
// Never fails; a second call finds nothing to stop.
void stop_local_api(LocalApiState& state, const std::expected<std::filesystem::path, std::string>& log_dir,
                    const DesktopLogSink& log);
// Same, with the real log directory and desktop log.
void stop_local_api(LocalApiState& state);

// After the recorded sidecar `pid` exited by itself: kills what is left of its process group, reaps it, forgets
// it and its port, deletes its port file, and answers how it ended ("killed by signal 9"). Nothing when `pid` is
// no longer the recorded sidecar (a stop got there first).
std::optional<std::string> forget_exited_sidecar(LocalApiState& state, pid_t pid,
                                                 const std::expected<std::filesystem::path, std::string>& log_dir);

// No port will come any more: `get_local_api_port` answers `reason` from now on.
void give_up_local_api(LocalApiState& state, std::string reason);

// Waits up to `timeout` for a port in `path`, polling every `interval` (first attempt at once). A number is
// accepted only when a second read `confirm_delay` later agrees, so a half-written file is never taken.
// Stops early, answering nothing, once `keep_waiting` returns false. With `owner` set, a file naming another
// process id is not this sidecar's and is passed over (a file without one is taken, as older sidecars write).
struct PortWait {
  std::chrono::milliseconds timeout{5000};
  std::chrono::milliseconds interval{100};
  std::chrono::milliseconds confirm_delay{30};
  std::function<bool()> keep_waiting;
  std::optional<pid_t> owner;
};
std::optional<std::uint16_t> read_port_file(const std::filesystem::path& path, const PortWait& wait = {});

// "sidecar.port" holds {"port":<port>,"pid":<process id of the sidecar that wrote it>} and a line feed, so a
// reader can tell a file left by a dead process; the older form, the port alone in decimal, is still read.
struct PortFileContent {
  std::uint16_t port;
  std::optional<pid_t> pid;  // absent in the older form
  bool operator==(const PortFileContent&) const = default;
};
std::optional<PortFileContent> parse_port_file(std::string_view text);
// The older form: trimmed, optional "+", decimal digits only, 1 to 65535.
std::optional<std::uint16_t> parse_port_text(std::string_view text);

// 32 bytes from getrandom(2) as 64 lower-case hex characters. Stops the process with "OS CSPRNG unavailable"
// if the kernel cannot supply them.
std::string generate_local_token();

// The path as text for the sidecar: UTF-8 with invalid sequences as U+FFFD, Windows extended-length prefixes
// removed ("\\?\UNC\" becomes "\\", "\\?\" is dropped).
std::string sanitize_path_for_node(const std::filesystem::path& path);

// "local-api.log" in the log directory.
std::expected<std::filesystem::path, std::string> sidecar_log_path(
    const std::expected<std::filesystem::path, std::string>& log_dir);
std::expected<std::filesystem::path, std::string> sidecar_log_path();

// The first existing regular file among the candidates; writes the "LOCAL_API_NODE_BIN is set but not a valid
// file: {}" record when that variable names something else.
std::optional<std::filesystem::path> find_node_interpreter(const NodeSearch& search,
                                                           const std::optional<std::filesystem::path>& resource_dir,
                                                           const DesktopLogSink& log);

// The resource root handed to the sidecar: `resource_dir`, or its "_up_" subdirectory when only that one
// holds an "api" entry.
std::filesystem::path resource_root_for(const std::filesystem::path& resource_dir);

}  // namespace orvane
