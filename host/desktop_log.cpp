/*
 * Formats log records as "[seconds][LEVEL] message" lines and appends them to desktop.log, in
 * either a given directory or the resolved logs directory, dropping the record on any failure.
 */
#include "host/desktop_log.h"

#include <fcntl.h>
#include <unistd.h>

#include "host/app_paths.h"

namespace orvane {

std::string_view log_level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  // Reached only for a value outside the three enumerators, which is then labelled INFO.
  return "INFO";
}

std::string format_desktop_log_record(std::chrono::system_clock::time_point now, LogLevel level,
                                      std::string_view message) {
  auto since_epoch = now.time_since_epoch();
  // duration_cast truncates, so 1500 ms gives 1; a time before the epoch is clamped to 0 below.
  long long secs = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  if (since_epoch.count() < 0) secs = 0;
  std::string line = "[" + std::to_string(static_cast<unsigned long long>(secs)) + "][";
  line += log_level_name(level);
  line += "] ";
  line += message;
  line += '\n';
  return line;
}

void append_desktop_log_to(const std::filesystem::path& log_dir, LogLevel level, std::string_view message) {
  const std::string record = format_desktop_log_record(std::chrono::system_clock::now(), level, message);
  const auto path = log_dir / "desktop.log";
  // O_APPEND puts each write at the end of the file. The 0600 mode applies only when the file is
  // created. A missing directory makes open fail, which drops the record.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // One write call per record so concurrent writers never interleave inside a line.
  [[maybe_unused]] ssize_t written = ::write(fd, record.data(), record.size());
  ::close(fd);
}

void append_desktop_log(LogLevel level, std::string_view message) {
  auto dir = logs_dir_path();
  if (!dir) return;
  append_desktop_log_to(*dir, level, message);
}

}  // namespace orvane
