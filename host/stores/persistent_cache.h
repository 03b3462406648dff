// The interface's key/value store of JSON values, kept in memory and in "persistent-cache.json" in the data
// directory. A write changes memory at once and reaches the file shortly after, on a writer thread of its own:
// the writes of a burst within `write_delay` share one rewrite, and the caller (the main thread) never waits for
// the disk. Removals mark the store dirty and reach the file with the next write or the exit flush; `flush`
// writes whatever is pending at once.
//
// The file is one compact JSON object, members in ascending byte order of their UTF-8 keys. It is replaced
// atomically (temporary file, fsync, rename), so a crash or a full disk mid-write leaves the previous content;
// a crash loses at most the writes of the last `write_delay`.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/app_paths.h"

namespace orvane {

inline constexpr const char* kCacheFileName = "persistent-cache.json";

// A file larger than this is not loaded (it is set aside), and a write that would make the file larger is
// refused, so the store can always be read back at the next start.
inline constexpr std::size_t kMaxCacheFileBytes = 64u << 20;

// How long a write waits for others to join it before the file is rewritten.
inline constexpr std::chrono::milliseconds kCacheWriteDelay{200};

using CachePathResolver = std::function<std::expected<std::filesystem::path, std::string>()>;

// "<data dir>/persistent-cache.json", creating the data directory. Errors: "Failed to resolve app data dir: {}",
// "Failed to create app data directory {}: {}".
std::expected<std::filesystem::path, std::string> cache_file_path(const PathEnv& env = PathEnv::from_process());

// What loading the file found. `entries` is always a JSON object (empty when nothing usable was found).
struct CacheFileLoad {
  nlohmann::json entries = nlohmann::json::object();
  std::string problem;                         // empty when the file was missing or loaded cleanly
  std::optional<std::filesystem::path> set_aside;  // where a damaged file was moved
};

// Reads the cache file. A missing or empty file gives an empty store. A file that cannot be used (unreadable,
// not a regular file, over the size limit, malformed or too deeply nested JSON, or not a JSON object) also gives
// an empty store, but is first renamed aside ("<path>.corrupt-<unix seconds>") and named in a "WARN" desktop
// log record, so the next write does not destroy what it held. Never fails.
// `max_bytes` is the size limit (tests use a small one).
CacheFileLoad load_cache_file(const std::filesystem::path& path, std::size_t max_bytes = kMaxCacheFileBytes);

class PersistentCache {
 public:
  // `resolve_path` is asked for the file's path at every write (the data directory may have been removed), from
  // the caller's thread and from the writer thread. `max_file_bytes` is the size limit of the file (tests use a
  // small one).
  explicit PersistentCache(nlohmann::json entries = nlohmann::json::object(),
                           CachePathResolver resolve_path = [] { return cache_file_path(); },
                           std::size_t max_file_bytes = kMaxCacheFileBytes,
                           std::chrono::milliseconds write_delay = kCacheWriteDelay);
  // Writes what is pending, then ends the writer thread.
  ~PersistentCache();
  PersistentCache(const PersistentCache&) = delete;
  PersistentCache& operator=(const PersistentCache&) = delete;

  // The stored value, or JSON null for an unknown key.
  nlohmann::json read(std::string_view key) const;

  // Parses `json_text`, stores it under `key` and schedules the file's rewrite. Errors: "Invalid cache payload
  // JSON: {}", "Failed to serialize cache: {}", the path errors of `cache_file_path` (the value stays in memory,
  // dirty), and "Failed to write cache {}: {}" when the file would grow over its limit (the value is not stored).
  // A rewrite that fails later is logged as a "WARN" desktop record; the store stays dirty, so the next write or
  // the exit flush tries again.
  std::expected<void, std::string> write(std::string_view key, std::string_view json_text);

  // Removes `key` in memory and marks the store dirty; the file is not touched.
  void remove(std::string_view key);

  // Writes the file to `path` now if the store is dirty (a scheduled rewrite then finds nothing to do). Answers
  // whether it wrote. Errors: "Failed to serialize cache: {}", "Failed to write cache {}: {}".
  std::expected<bool, std::string> flush(const std::filesystem::path& path);

  bool dirty() const;

 private:
  struct WriteError {
    std::string text;
    bool over_limit;  // the serialised store exceeds max_file_bytes_
  };
  // Serialises the entries and replaces the file; clears `dirty_` on success. Caller holds `flush_lock_`.
  std::expected<void, WriteError> write_file_locked(const std::filesystem::path& path);
  // Asks the writer thread (started at the first call) for a rewrite within `write_delay_`.
  void schedule_rewrite();
  void run_writer();
  // The writer's rewrite: a failure is logged once until the next success.
  void rewrite_now();
  // Size of the file the entries make. Caller holds `entries_mutex_`.
  std::size_t file_bytes_locked() const;

  CachePathResolver resolve_path_;
  const std::size_t max_file_bytes_;
  const std::chrono::milliseconds write_delay_;
  // Lock order: flush_lock_, then entries_mutex_, then dirty_mutex_ (taken alone or in that order).
  std::mutex flush_lock_;
  mutable std::mutex entries_mutex_;
  // Each entry kept as the compact JSON texts of its key and value (the form the file holds), so rewriting the
  // file joins texts instead of serialising every value again. std::string orders keys by their UTF-8 bytes.
  struct EntryText {
    std::string key;
    std::string value;
  };
  std::map<std::string, EntryText, std::less<>> entries_;
  std::size_t entry_bytes_ = 0;  // sum of key and value texts plus their ":" and ",", under entries_mutex_
  mutable std::mutex dirty_mutex_;
  bool dirty_ = false;

  // The writer thread; lock order: writer_mutex_ alone (never held with the others).
  std::mutex writer_mutex_;
  std::condition_variable writer_wake_;
  std::thread writer_;
  std::optional<std::chrono::steady_clock::time_point> rewrite_due_;
  bool stopping_ = false;
  std::string last_logged_failure_;  // writer thread only
};

}  // namespace orvane
