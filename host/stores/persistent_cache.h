// The interface's key/value store of JSON values, kept in memory and in "persistent-cache.json" in the data
// directory. Writes go to the file at once; removals mark the store dirty and reach the file with the next write
// or the exit flush.
//
// The file is one compact JSON object, members in ascending byte order of their UTF-8 keys. It is replaced
// atomically (temporary file, fsync, rename), so a crash or a full disk mid-write leaves the previous content.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/app_paths.h"

namespace orvane {

inline constexpr const char* kCacheFileName = "persistent-cache.json";

// A file larger than this is not loaded (it is set aside), and a write that would make the file larger is
// refused, so the store can always be read back at the next start.
inline constexpr std::size_t kMaxCacheFileBytes = 64u << 20;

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
  // `resolve_path` is asked for the file's path at every write (the data directory may have been removed).
  // `max_file_bytes` is the size limit of the file (tests use a small one).
  explicit PersistentCache(nlohmann::json entries = nlohmann::json::object(),
                           CachePathResolver resolve_path = [] { return cache_file_path(); },
                           std::size_t max_file_bytes = kMaxCacheFileBytes);
  PersistentCache(const PersistentCache&) = delete;
  PersistentCache& operator=(const PersistentCache&) = delete;

  // The stored value, or JSON null for an unknown key.
  nlohmann::json read(std::string_view key) const;

  // Parses `json_text`, stores it under `key` and rewrites the file. Errors: "Invalid cache payload JSON: {}",
  // the path errors of `cache_file_path`, "Failed to serialize cache: {}", "Failed to write cache {}: {}".
  // After a failed file write the value stays in memory and the store stays dirty.
  std::expected<void, std::string> write(std::string_view key, std::string_view json_text);

  // Removes `key` in memory and marks the store dirty; the file is not touched.
  void remove(std::string_view key);

  // Writes the file to `path` if the store is dirty. Answers whether it wrote. Errors as for `write`.
  std::expected<bool, std::string> flush(const std::filesystem::path& path);

  bool dirty() const;

 private:
  struct WriteError {
    std::string text;
    bool over_limit;  // the serialised store exceeds max_file_bytes_
  };
  // Serialises the entries and replaces the file; clears `dirty_` on success. Caller holds `flush_lock_`.
  std::expected<void, WriteError> write_file_locked(const std::filesystem::path& path);

  CachePathResolver resolve_path_;
  const std::size_t max_file_bytes_;
  // Lock order: flush_lock_, then at most one of entries_mutex_ or dirty_mutex_.
  std::mutex flush_lock_;
  mutable std::mutex entries_mutex_;
  // Each entry kept as the compact JSON texts of its key and value (the form the file holds), so rewriting the
  // file joins texts instead of serialising every value again. std::string orders keys by their UTF-8 bytes.
  struct EntryText {
    std::string key;
    std::string value;
  };
  std::map<std::string, EntryText, std::less<>> entries_;
  mutable std::mutex dirty_mutex_;
  bool dirty_ = false;
};

}  // namespace orvane
