// Helpers of the supervisor tests: a throw-away resource and log directory holding a sidecar script, and looks
// at the processes and the HTTP server it starts.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/desktop_log.h"
#include "host/sidecar/local_api.h"

namespace orvane::sidecar_test {
namespace fs = std::filesystem;

inline const fs::path kNode = "/usr/bin/node";
inline const fs::path kRealScript = fs::path(ORVANE_SOURCE_DIR) / "sidecar" / "local-api-server.mjs";
inline const fs::path kFixtures = ORVANE_SIDECAR_FIXTURES;

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A missing or unreadable file gives an empty string, which process_dead takes as a process that
  // is gone.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A throw-away resource directory holding `script` as "sidecar/local-api-server.mjs", and a log directory.
struct Sandbox {
  fs::path root, resources, logs;
  explicit Sandbox(const fs::path& script) {
    // Named after the process id and the current test, so tests and concurrent runs get separate
    // trees; current_test_info() is only set inside a running test, so a Sandbox must be built
    // there. Leftovers of an earlier run are removed first.
    root = fs::temp_directory_path() /
           ("orvane-sidecar-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    resources = root / "resources";
    logs = root / "logs";
    fs::create_directories(resources / "sidecar");
    fs::create_directories(logs);
    fs::create_symlink(script, resources / "sidecar" / "local-api-server.mjs");
  }
  ~Sandbox() { fs::remove_all(root); }

  // The secrets are captured by value and handed out on each call; node search gets only kNode,
  // the environment only a fixed PATH and a HOME inside the sandbox, and log records go to the
  // directory records() reads back.
  SidecarLaunch launch(SecretPairs secrets = {}, std::vector<std::string> names = {}) const {
    SidecarLaunch l{
        .resource_dir = resources,
        .log_dir = logs,
        .secrets = [secrets] { return secrets; },
        .secret_names = std::move(names),
        .node = NodeSearch{.node_bin_env = kNode.string(), .path_env = "", .fixed_candidates = {}},
        .inherited_env = {"PATH=/usr/bin:/bin", "HOME=" + root.string()},
        .log = [dir = logs](LogLevel level, std::string_view msg) { append_desktop_log_to(dir, level, msg); },
    };
    return l;
  }

  // "desktop.log" records without their timestamps: "[LEVEL] message".
  std::vector<std::string> records() const {
    std::vector<std::string> out;
    std::istringstream in(read_file(logs / "desktop.log"));
    // '[time][INFO] x' keeps '[INFO] x': the cut starts one past the first '][', and a line
    // without one is kept whole, as npos plus one wraps to 0.
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(line.find("][") + 1));
    return out;
  }
};

inline std::map<std::string, std::string> environ_of(pid_t pid) {
  std::map<std::string, std::string> env;
  std::string raw = read_file("/proc/" + std::to_string(pid) + "/environ");
  std::istringstream in(raw);
  for (std::string entry; std::getline(in, entry, '\0');) {
    auto eq = entry.find('=');
    // /proc environ holds NUL-separated NAME=value entries; an entry without '=' maps to an empty
    // value, and a repeated name keeps its last value.
    env[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
  }
  return env;
}

// Signal 0 only tests existence; a zombie still exists, so this stays false until the child has
// been reaped.
inline bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Dead, or a zombie waiting for whoever inherited it to reap it.
inline bool process_dead(pid_t pid) {
  std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  auto close_paren = stat.rfind(')');
  // The state letter follows the last ')' and a space, because the command name in parentheses may
  // itself contain ')': in '1234 (node) Z 1 ...' it is 'Z'.
  return stat.empty() || (close_paren != std::string::npos && stat.substr(close_paren + 2, 1) == "Z");
}

// Status code of one HTTP request to the sidecar, or 0 if nothing answered.
inline int http_status(std::uint16_t port, const std::string& token) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return 0;
  }
  std::string req = "GET /api/bootstrap HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  if (!token.empty()) req += "Authorization: Bearer " + token + "\r\n";
  req += "\r\n";
  [[maybe_unused]] auto sent = ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
  char buf[64] = {};
  // MSG_WAITALL waits for 63 bytes or for the server to close, which 'Connection: close' asks for,
  // so a short reply still ends the wait.
  ssize_t n = ::recv(fd, buf, sizeof buf - 1, MSG_WAITALL);
  ::close(fd);
  std::string head(buf, n > 0 ? static_cast<size_t>(n) : 0);
  if (!head.starts_with("HTTP/1.1 ")) return 0;
  // 'HTTP/1.1 401 Unauthorized' gives 401, the three digits after the nine-character prefix.
  return std::stoi(head.substr(9, 3));
}


}  // namespace orvane::sidecar_test
