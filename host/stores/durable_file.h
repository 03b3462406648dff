// File operations the cache file relies on to survive crashes, full disks and odd things at its path.
#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// Replaces `target` with `bytes` so that a reader (or the next start after a crash or power loss) sees either
// the old file or the new one, never a mix: write a temporary file in the same directory (mode 0600), fsync it,
// rename it over `target`. On failure the temporary file is removed and `target` is left
// as it was. The error is the system's text.
std::expected<void, std::string> replace_file_durably(const std::filesystem::path& target, std::string_view bytes);

// The prefix of the temporary files `replace_file_durably` creates beside `target`.
std::string temporary_name_prefix(const std::filesystem::path& target);

// Removes temporary files a crashed writer left beside `target` (older than `min_age`, so a write that another
// process has in flight is not disturbed).
void remove_stale_temporaries(const std::filesystem::path& target, std::chrono::seconds min_age);

enum class ReadFailure { Missing, NotRegular, TooLarge, Unreadable };

struct ReadError {
  ReadFailure kind;
  std::string detail;  // a readable reason, for the log
};

// Reads the whole of `path` if it is a regular file (after following symbolic links) of at most `max_bytes`.
// Never blocks on a FIFO or a device.
std::expected<std::string, ReadError> read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

// Renames `path` to "<path>.corrupt-<unix seconds>" (with "-2", "-3"... if that name is taken), never
// replacing an existing file. Returns the new path or the system's error text.
std::expected<std::filesystem::path, std::string> set_file_aside(const std::filesystem::path& path);

}  // namespace orvane
