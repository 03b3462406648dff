#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/sidecar/local_api.h"

namespace orvane {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Reads a small regular file without blocking (a FIFO planted at the path must not hang start-up).
std::optional<std::string> read_small_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= 64) {
    char buf[65];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n >= 0 && n <= 64) text = std::string(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// A port the waiting start may take: a file naming another process belongs to some other sidecar.
std::optional<std::uint16_t> read_port_once(const std::filesystem::path& path, std::optional<pid_t> owner) {
  auto text = read_small_file(path);
  if (!text) return std::nullopt;
  auto content = parse_port_file(*text);
  if (!content) return std::nullopt;
  if (owner && content->pid && *content->pid != *owner) return std::nullopt;
  return content->port;
}

}  // namespace

std::optional<std::uint16_t> parse_port_text(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 65535) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::optional<PortFileContent> parse_port_file(std::string_view text) {
  if (auto bare = parse_port_text(text)) return PortFileContent{*bare, std::nullopt};
  if (text.size() > 64) return std::nullopt;  // the same cap as the file read; also bounds the parser's nesting
  auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  auto number = [&](const char* name, std::int64_t max) -> std::optional<std::int64_t> {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<std::int64_t>();
    if (value < 1 || value > max) return std::nullopt;
    return value;
  };
  auto port = number("port", 65535);
  auto pid = number("pid", std::numeric_limits<pid_t>::max());
  if (!port || !pid) return std::nullopt;
  return PortFileContent{static_cast<std::uint16_t>(*port), static_cast<pid_t>(*pid)};
}

std::optional<std::uint16_t> read_port_file(const std::filesystem::path& path, const PortWait& wait) {
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < wait.timeout) {
    if (auto first = read_port_once(path, wait.owner)) {
      // A writer may be caught between truncating and finishing ("470" of "47001"): take the number only
      // when a second look a moment later sees the same.
      std::this_thread::sleep_for(wait.confirm_delay);
      if (read_port_once(path, wait.owner) == first) return first;
    }
    if (wait.keep_waiting && !wait.keep_waiting()) return std::nullopt;
    std::this_thread::sleep_for(wait.interval);
  }
  return std::nullopt;
}

}  // namespace orvane
