// "desktop.log": one line per event, "[<unix seconds>][<LEVEL>] <message>\n", appended with the file opened
// and closed for every record. Logging never fails the caller: any error drops the record silently.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

enum class LogLevel { Info, Warn, Error };

std::string_view log_level_name(LogLevel level);  // "INFO", "WARN", "ERROR"

// The record text for a moment in time; seconds are 0 when the clock is before the epoch.
std::string format_desktop_log_record(std::chrono::system_clock::time_point now, LogLevel level,
                                      std::string_view message);

// Appends one record to "desktop.log" in `log_dir` (file mode 0600).
void append_desktop_log_to(const std::filesystem::path& log_dir, LogLevel level, std::string_view message);

// Appends one record to "desktop.log" in the resolved log directory.
void append_desktop_log(LogLevel level, std::string_view message);

}  // namespace orvane
