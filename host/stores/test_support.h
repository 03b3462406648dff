// Helpers shared by the store tests: throw-away directories and the helper process.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::test {

// Adds the process id so parallel test processes never collide, clears anything a previous run
// left there, and recreates the directory empty.
inline std::filesystem::path fresh_dir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("orvane-stores-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Reads the whole file as raw bytes; a missing file yields an empty string because no characters
// reach the buffer.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

inline void spit(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct HelperResult {
  int exit_code = -1;
  std::string out;
};

// A running helper process whose standard output is read through a pipe.
class HelperProcess {
 public:
  // In the child, the pipe's write end becomes standard output before exec, so everything the
  // helper prints reaches out_. The parent closes its copy of the write end so reads see end of
  // file once the child exits.
  explicit HelperProcess(const std::vector<std::string>& args, const std::vector<std::string>& env_overrides = {}) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::close(fds[1]);
      // putenv keeps the pointer rather than a copy; it stays valid here because the child execs
      // or exits right after.
      for (const auto& kv : env_overrides) ::putenv(const_cast<char*>(kv.c_str()));
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(STORES_TEST_HELPER));
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(STORES_TEST_HELPER, argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = ::fdopen(fds[0], "r");
  }
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;
  // Kills and reaps a helper that is still running, so a failed test leaves no process behind;
  // after wait() pid_ is -1 and nothing is killed.
  ~HelperProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (out_) ::fclose(out_);
  }
  // One line of output without its line feed; false at end of output.
  bool read_line(std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(out_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    // A final line without a line feed still counts; only an empty read at end of output answers
    // false.
    return c != EOF || !line.empty();
  }
  std::string read_all() {
    std::string all;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out_)) > 0) all.append(buf, n);
    return all;
  }
  void kill_hard() { ::kill(pid_, SIGKILL); }
  // Answers the exit code for a normal exit, or the negated signal number when killed, e.g. -9
  // after kill_hard.
  int wait() {
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
};

// Reads all output before waiting, so a helper that writes a lot never blocks on a full pipe.
inline HelperResult run_helper(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  HelperProcess p(args, env);
  HelperResult r;
  r.out = p.read_all();
  r.exit_code = p.wait();
  return r;
}

}  // namespace orvane::test
