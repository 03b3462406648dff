#include "host/sidecar/child_process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

namespace orvane {
namespace {

std::string errno_text(int err) { return std::strerror(err); }

// Only async-signal-safe calls from here to exec: the host has other threads whose locks may be held.
[[noreturn]] void exec_child(const SpawnRequest& req, char* const* argv, char* const* envp, int devnull,
                             int error_pipe, bool death_signal, pid_t parent) {
  auto fail = [&](int err) {
    [[maybe_unused]] ssize_t n = ::write(error_pipe, &err, sizeof err);
    ::_exit(127);
  };
  ::setpgid(0, 0);
  if (death_signal) {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail(errno);
    if (::getppid() != parent) ::_exit(127);  // the host already died between fork and prctl
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {  // an ignored signal would otherwise stay ignored across exec
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) ::sigaction(sig, &dfl, nullptr);
  }
  if (::dup2(devnull, STDIN_FILENO) < 0 || ::dup2(req.stdout_fd, STDOUT_FILENO) < 0 ||
      ::dup2(req.stderr_fd, STDERR_FILENO) < 0)
    fail(errno);
  if (::chdir(req.working_dir.c_str()) != 0) fail(errno);
  // Nothing the host opened without O_CLOEXEC leaks into the script.
  ::close_range(3u, ~0u, CLOSE_RANGE_CLOEXEC);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(req.program.c_str(), argv, envp);
  fail(errno);
  ::_exit(127);
}

}  // namespace

std::expected<pid_t, std::string> spawn_group_leader(const SpawnRequest& req) {
  std::vector<std::string> argv_text{req.program.string()};
  argv_text.insert(argv_text.end(), req.args.begin(), req.args.end());
  std::vector<char*> argv, envp;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text = req.env;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  int error_pipe[2];
  if (::pipe2(error_pipe, O_CLOEXEC) != 0) return std::unexpected(errno_text(errno));
  int devnull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (devnull < 0) {
    int err = errno;
    ::close(error_pipe[0]);
    ::close(error_pipe[1]);
    return std::unexpected(errno_text(err));
  }
  const pid_t parent = ::getpid();
  const bool death_signal = ::gettid() == parent || req.caller_outlives_child;

  // Block signals so no host handler runs in the child before exec; the child restores an empty mask.
  sigset_t all, saved;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &saved);
  pid_t pid = ::fork();
  if (pid == 0) exec_child(req, argv.data(), envp.data(), devnull, error_pipe[1], death_signal, parent);
  int fork_errno = errno;
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  ::close(error_pipe[1]);
  ::close(devnull);
  if (pid < 0) {
    ::close(error_pipe[0]);
    return std::unexpected(errno_text(fork_errno));
  }
  ::setpgid(pid, pid);  // also from this side, so the group exists before we could ever signal it

  int child_errno = 0;
  ssize_t n;
  do n = ::read(error_pipe[0], &child_errno, sizeof child_errno);
  while (n < 0 && errno == EINTR);
  ::close(error_pipe[0]);
  if (n == static_cast<ssize_t>(sizeof child_errno)) {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return std::unexpected(errno_text(child_errno));
  }
  return pid;
}

std::optional<std::string> child_exit_description(pid_t pid) {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    return std::string("already reaped");
  if (info.si_pid == 0) return std::nullopt;
  if (info.si_code == CLD_EXITED) return "exit status " + std::to_string(info.si_status);
  return "killed by signal " + std::to_string(info.si_status);
}

int open_exit_watch(pid_t pid) {
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

void kill_group_and_reap(pid_t pid, std::chrono::milliseconds reap_limit) {
  siginfo_t info{};
  // Unreaped (running or a zombie), the id and its group id are still ours.
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return;
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  const auto deadline = std::chrono::steady_clock::now() + reap_limit;
  for (;;) {
    int status;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace orvane
