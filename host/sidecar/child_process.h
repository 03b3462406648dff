// Starting and stopping a child process as the leader of its own process group, so the whole group (the
// script and anything it spawns) can be killed at once.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct SpawnRequest {
  std::filesystem::path program;
  std::vector<std::string> args;       // after argv[0], which is the program path
  std::vector<std::string> env;        // "NAME=value", the child's whole environment
  std::filesystem::path working_dir;
  int stdout_fd = -1;
  int stderr_fd = -1;                  // stdin is /dev/null
  // The spawning thread lives as long as the child may run, so the parent-death signal may follow it even
  // when it is not the main thread.
  bool caller_outlives_child = false;
};

// Forks and execs. The child gets its own process group and, when spawned from the main thread (or with
// `caller_outlives_child`), SIGKILL as its parent-death signal (the signal follows the spawning thread, so a
// short-lived worker thread would kill it early).
// Errors come back as the OS text of whatever failed before or at exec (e.g. "Permission denied").
std::expected<pid_t, std::string> spawn_group_leader(const SpawnRequest& request);

// If the child has exited, a description such as "exit status 3" or "killed by signal 9"; nothing while it
// runs. Does not reap, so the process id stays reserved for us.
std::optional<std::string> child_exit_description(pid_t pid);

// Opens a descriptor that becomes readable when the child exits (pidfd), or -1 if the kernel has none.
int open_exit_watch(pid_t pid);

// SIGKILL to the child's process group, then reap the child (waiting at most `reap_limit`). Nothing is sent if
// the child was already reaped elsewhere, since its id could belong to another process by now.
void kill_group_and_reap(pid_t pid, std::chrono::milliseconds reap_limit = std::chrono::milliseconds(2000));

}  // namespace orvane
