#include "host/stores/persistent_cache.h"

#include "host/desktop_log.h"
#include "host/stores/durable_file.h"
#include "host/stores/json_guard.h"

namespace orvane {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Temporary files younger than this may belong to a write in flight in another process.
constexpr std::chrono::seconds kStaleTemporaryAge{60};

std::string nesting_message() {
  return "nesting deeper than " + std::to_string(kMaxJsonNesting) + " levels";
}

std::expected<json, std::string> parse_guarded(std::string_view text) {
  if (json_nesting_exceeds(text)) return std::unexpected(nesting_message());
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
}

bool only_white_space(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::expected<fs::path, std::string> cache_file_path(const PathEnv& env) {
  auto dir = data_dir_path(env);
  if (!dir) return std::unexpected(dir.error());
  return *dir / kCacheFileName;
}

CacheFileLoad load_cache_file(const fs::path& path, std::size_t max_bytes) {
  CacheFileLoad result;
  if (path.empty()) return result;
  remove_stale_temporaries(path, kStaleTemporaryAge);

  auto text = read_regular_file(path, max_bytes);
  if (!text) {
    if (text.error().kind == ReadFailure::Missing) return result;
    result.problem = text.error().detail;
  } else if (only_white_space(*text)) {
    return result;  // nothing to keep (an interrupted write of an older version leaves an empty file)
  } else if (auto doc = parse_guarded(*text); !doc) {
    result.problem = "not valid JSON: " + doc.error();
  } else if (!doc->is_object()) {
    result.problem = std::string("a JSON ") + doc->type_name() + ", not an object";
  } else {
    result.entries = std::move(*doc);
    return result;
  }

  auto aside = set_file_aside(path);
  std::string record = "persistent cache " + path.string() + " could not be loaded (" + result.problem + "); ";
  if (aside) {
    result.set_aside = *aside;
    record += "kept it as " + aside->string() + " and started with an empty cache";
  } else {
    record += "started with an empty cache; setting the file aside failed: " + aside.error();
  }
  append_desktop_log(LogLevel::Warn, record);
  return result;
}

PersistentCache::PersistentCache(json entries, CachePathResolver resolve_path, std::size_t max_file_bytes,
                                 std::chrono::milliseconds write_delay)
    : resolve_path_(std::move(resolve_path)), max_file_bytes_(max_file_bytes), write_delay_(write_delay) {
  if (!entries.is_object()) return;
  for (const auto& [key, value] : entries.items()) {
    EntryText text{json(key).dump(-1, ' ', false, json::error_handler_t::replace),
                   value.dump(-1, ' ', false, json::error_handler_t::replace)};
    entry_bytes_ += text.key.size() + text.value.size() + 2;
    entries_.emplace(key, std::move(text));
  }
}

PersistentCache::~PersistentCache() {
  {
    std::lock_guard lock(writer_mutex_);
    stopping_ = true;
  }
  writer_wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

std::size_t PersistentCache::file_bytes_locked() const {
  return 2 + entry_bytes_ - (entries_.empty() ? 0 : 1);  // "{" "}" around the members, no "," after the last
}

json PersistentCache::read(std::string_view key) const {
  std::string text;
  {
    std::lock_guard lock(entries_mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    text = it->second.value;
  }
  return json::parse(text);  // our own compact text: always valid
}

bool PersistentCache::dirty() const {
  std::lock_guard lock(dirty_mutex_);
  return dirty_;
}

void PersistentCache::remove(std::string_view key) {
  {
    std::lock_guard lock(entries_mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      entry_bytes_ -= it->second.key.size() + it->second.value.size() + 2;
      entries_.erase(it);
    }
  }
  std::lock_guard lock(dirty_mutex_);
  dirty_ = true;
}

std::expected<void, std::string> PersistentCache::write(std::string_view key, std::string_view json_text) {
  auto value = parse_guarded(json_text);
  if (!value) return std::unexpected("Invalid cache payload JSON: " + value.error());
  EntryText entry;
  try {
    // A key that is not valid UTF-8 could never be written out and would block every later write.
    entry.key = json(std::string(key)).dump();
    entry.value = value->dump();  // stored as parsed: objects sorted by name, no white space
  } catch (const json::exception& e) {
    return std::unexpected("Failed to serialize cache: " + std::string(e.what()));
  }

  auto path = resolve_path_();
  {
    std::lock_guard lock(entries_mutex_);
    auto it = entries_.find(key);
    const std::size_t old_bytes = it == entries_.end() ? 0 : it->second.key.size() + it->second.value.size() + 2;
    const std::size_t new_bytes = entry.key.size() + entry.value.size() + 2;
    const std::size_t grown = 2 + entry_bytes_ - old_bytes + new_bytes - 1;
    // Keep the store loadable: a file over the limit would be set aside at the next start.
    if (grown > max_file_bytes_)
      return std::unexpected("Failed to write cache " + (path ? path->string() : std::string(kCacheFileName)) +
                             ": the cache would grow to " + std::to_string(grown) + " bytes, over its limit of " +
                             std::to_string(max_file_bytes_) + " bytes; the entry was not stored");
    entry_bytes_ = entry_bytes_ - old_bytes + new_bytes;
    if (it != entries_.end()) it->second = std::move(entry);
    else entries_.emplace(std::string(key), std::move(entry));
  }
  {
    std::lock_guard lock(dirty_mutex_);
    dirty_ = true;
  }
  if (!path) return std::unexpected(path.error());
  schedule_rewrite();
  return {};
}

void PersistentCache::schedule_rewrite() {
  {
    std::lock_guard lock(writer_mutex_);
    if (stopping_) return;
    // The first write of a burst sets the time; later ones join it, so a steady stream still reaches the disk.
    if (!rewrite_due_) rewrite_due_ = std::chrono::steady_clock::now() + write_delay_;
    if (!writer_.joinable()) {
      try {
        writer_ = std::thread([this] { run_writer(); });
      } catch (const std::system_error& e) {
        append_desktop_log(LogLevel::Warn, std::string("persistent cache writer could not start (") + e.what() +
                                               "); changes reach the disk at exit");
        rewrite_due_.reset();
        return;
      }
    }
  }
  writer_wake_.notify_all();
}

void PersistentCache::run_writer() {
  std::unique_lock lock(writer_mutex_);
  for (;;) {
    writer_wake_.wait(lock, [&] { return stopping_ || rewrite_due_; });
    // Stopping (destruction) writes what is pending at once instead of waiting out the delay.
    if (rewrite_due_ && !stopping_) writer_wake_.wait_until(lock, *rewrite_due_, [&] { return stopping_; });
    if (!rewrite_due_) return;  // stopping with nothing pending
    rewrite_due_.reset();
    lock.unlock();
    rewrite_now();
    lock.lock();
  }
}

void PersistentCache::rewrite_now() {
  std::lock_guard flush(flush_lock_);
  if (!dirty()) return;  // an explicit flush got there first
  auto path = resolve_path_();
  std::string failure;
  if (!path) failure = path.error();
  else if (auto written = write_file_locked(*path); !written) failure = written.error().text;
  if (failure.empty()) {
    last_logged_failure_.clear();
  } else if (failure != last_logged_failure_) {
    append_desktop_log(LogLevel::Warn, "persistent cache not saved: " + failure +
                                           "; it stays in memory and is saved at the next change or at exit");
    last_logged_failure_ = failure;
  }
}

std::expected<bool, std::string> PersistentCache::flush(const fs::path& path) {
  std::lock_guard flush(flush_lock_);
  if (!dirty()) return false;
  auto written = write_file_locked(path);
  if (!written) return std::unexpected(written.error().text);
  return true;
}

std::expected<void, PersistentCache::WriteError> PersistentCache::write_file_locked(const fs::path& path) {
  std::string bytes;
  {
    // Serialised under the lock, not from a copy: the same snapshot without copying every value first.
    std::lock_guard lock(entries_mutex_);
    try {
      bytes.reserve(file_bytes_locked());
      bytes += '{';
      for (const auto& [key, text] : entries_) {
        if (bytes.size() > 1) bytes += ',';
        bytes += text.key;
        bytes += ':';
        bytes += text.value;
      }
      bytes += '}';
    } catch (const std::bad_alloc&) {
      return std::unexpected(WriteError{"Failed to serialize cache: out of memory", false});
    }
    // Clean as of this snapshot: a change made while the file is being written marks the cache dirty again,
    // so the next flush writes it instead of finding nothing to do.
    std::lock_guard dirty_lock(dirty_mutex_);
    dirty_ = false;
  }
  auto mark_dirty = [this] {
    std::lock_guard lock(dirty_mutex_);
    dirty_ = true;
  };
  if (bytes.size() > max_file_bytes_) {
    mark_dirty();
    return std::unexpected(WriteError{"Failed to write cache " + path.string() + ": the cache would grow to " +
                                          std::to_string(bytes.size()) + " bytes, over its limit of " +
                                          std::to_string(max_file_bytes_) + " bytes",
                                      true});
  }
  if (auto replaced = replace_file_durably(path, bytes); !replaced) {
    mark_dirty();
    return std::unexpected(WriteError{"Failed to write cache " + path.string() + ": " + replaced.error(), false});
  }
  return {};
}

}  // namespace orvane
