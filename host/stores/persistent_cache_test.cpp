/*
 * Exercises the persistent cache through its public functions: finding its path, loading the file,
 * writing and reading values, flushing, the size limit, the delayed writer thread and behaviour
 * across processes. Each CacheFileTest test gets a fresh directory that holds the cache file.
 * SetUp points XDG_STATE_HOME into that directory, so desktop_log() can read back the WARN
 * records. Most tests build a PersistentCache with fixed_path() as its resolver, write through it,
 * then check the file with slurp or load_cache_file. The cross-process tests drive helper commands
 * through run_helper and HelperProcess instead.
 */
#include "host/stores/persistent_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <random>
#include <thread>

#include "host/stores/json_guard.h"
#include "host/stores/test_support.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace orvane;
using orvane::test::fresh_dir;
using orvane::test::run_helper;
using orvane::test::slurp;
using orvane::test::spit;

namespace {

class CacheFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Using the test's own name keeps each test's directory apart from the others.
    dir_ = fresh_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path_ = dir_ / kCacheFileName;
    ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);  // WARN records land here, not in a real home
  }
  // Removes everything the test left behind, including set-aside files and the state directory
  // with its log.
  void TearDown() override { fs::remove_all(dir_); }

  CachePathResolver fixed_path() const {
    // The lambda captures a copy of path_ rather than the fixture, and it succeeds on every call.
    return [p = path_] { return std::expected<fs::path, std::string>(p); };
  }
  // The log lives under the XDG_STATE_HOME set in SetUp; each call reads the file afresh, so it
  // sees records appended since the last call.
  std::string desktop_log() const { return slurp(dir_ / "state" / kBundleId / "logs" / "desktop.log"); }
  // Only dir_ itself is scanned; rfind(prefix, 0) == 0 is a starts-with test on the file name.
  std::vector<fs::path> set_aside_files() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("persistent-cache.json.corrupt-", 0) == 0) found.push_back(e.path());
    return found;
  }

  fs::path dir_;
  fs::path path_;
};

}  // namespace

TEST(CachePath, IsTheFileInTheDataDirectory) {
  auto root = fresh_dir("path");
  // The second PathEnv value, root/data, becomes the parent of the kBundleId directory, and
  // cache_file_path must have created that directory.
  auto path = cache_file_path(PathEnv{root.string(), (root / "data").string(), ""});
  ASSERT_TRUE(path) << path.error();
  EXPECT_EQ(*path, root / "data" / kBundleId / "persistent-cache.json");
  EXPECT_TRUE(fs::is_directory(path->parent_path()));
  fs::remove_all(root);
}

TEST_F(CacheFileTest, StoresParsedJsonAndWritesSortedCompactFile) {
  PersistentCache cache(json::object(), fixed_path());
  struct Case {
    const char* key;
    const char* text;
    const char* stored;
  };
  const Case cases[] = {
      {"obj", R"({ "b": 1, "a": {"z": true, "y": null} })", R"({"a":{"y":null,"z":true},"b":1})"},
      {"num", "5", "5"},
      {"big", "18446744073709551615", "18446744073709551615"},
      {"float", "1.50e1", "15.0"},
      {"str", R"("<b>&amp;</b>")", R"("<b>&amp;</b>")"},
      {"arr", "[3, 1, {\"k\": [] }]", R"([3,1,{"k":[]}])"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(cache.write(c.key, c.text)) << c.key;
    EXPECT_EQ(cache.read(c.key).dump(), c.stored) << c.key;
  }
  ASSERT_TRUE(cache.write("num", "6"));  // second write of a key replaces the first
  // The flushed file lists the six keys in byte order (arr, big, float, num, obj, str), and num
  // holds the later value 6.
  ASSERT_TRUE(cache.flush(path_));
  EXPECT_EQ(slurp(path_),
            R"({"arr":[3,1,{"k":[]}],"big":18446744073709551615,"float":15.0,"num":6,)"
            R"("obj":{"a":{"y":null,"z":true},"b":1},"str":"<b>&amp;</b>"})");
  EXPECT_TRUE(cache.read("unknown").is_null());
  // A successful flush clears the dirty flag even if the writer thread's own rewrite is still
  // scheduled.
  EXPECT_FALSE(cache.dirty());
}

TEST_F(CacheFileTest, RefusesInvalidPayloadsWithoutChangingAnything) {
  PersistentCache cache(json::object(), fixed_path());
  ASSERT_TRUE(cache.write("kept", "1"));
  ASSERT_TRUE(cache.flush(path_));
  const std::string before = slurp(path_);
  // deep is valid JSON but one level deeper than kMaxJsonNesting; the other payloads are an
  // unclosed object, empty text, a trailing comma and a string holding a byte that is not valid
  // UTF-8.
  const std::string deep = std::string(kMaxJsonNesting + 1, '[') + std::string(kMaxJsonNesting + 1, ']');
  for (const std::string& bad : {std::string("{"), std::string(""), std::string("[1,]"), deep,
                                 std::string("\"\xff\"")}) {
    auto written = cache.write("k", bad);
    ASSERT_FALSE(written) << bad.substr(0, 20);
    EXPECT_EQ(written.error().rfind("Invalid cache payload JSON: ", 0), 0u) << written.error();
  }
  // The payload is valid, but the key is not valid UTF-8, so the failure comes from serialising
  // the key and carries the serialise prefix.
  auto bad_key = cache.write("\xc3(", "1");
  ASSERT_FALSE(bad_key);
  EXPECT_EQ(bad_key.error().rfind("Failed to serialize cache: ", 0), 0u) << bad_key.error();
  EXPECT_TRUE(cache.read("k").is_null());
  EXPECT_EQ(slurp(path_), before);
  // None of the refused writes marked the store dirty, and the file kept its flushed bytes.
  EXPECT_FALSE(cache.dirty());
  // Nesting right at the limit is fine.
  const std::string at_limit = std::string(kMaxJsonNesting, '[') + std::string(kMaxJsonNesting, ']');
  // Exactly kMaxJsonNesting levels is accepted, so the limit is inclusive.
  EXPECT_TRUE(cache.write("deep", at_limit));
}

TEST_F(CacheFileTest, OddKeysRoundTripInByteOrder) {
  // The keys cover the empty string, an embedded NUL, multi-byte UTF-8, characters that need JSON
  // escapes, DEL, a capital letter and a path-like string.
  const std::vector<std::string> keys = {std::string(""), std::string("\0nul", 4), "z", "\xc3\xa4", "\xf0\x9f\x8c\x8d",
                                         "quote\"back\\slash\nline", "\x7f", "A", "../../etc/passwd"};
  {
    // The destructor at the end of this scope writes the pending entries, so load_cache_file finds
    // them without a flush.
    PersistentCache cache(json::object(), fixed_path());
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(cache.write(keys[i], std::to_string(i)));
  }
  auto loaded = load_cache_file(path_);
  ASSERT_TRUE(loaded.problem.empty()) << loaded.problem;
  std::vector<std::string> order;
  for (const auto& [key, value] : loaded.entries.items()) order.push_back(key);
  auto expected = keys;
  // Comparing bytes as unsigned char gives byte order; plain char comparison would put bytes from
  // 0x80 upward first wherever char is signed.
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  EXPECT_EQ(order, expected);
  // Feeding the loaded object into a new cache shows that each odd key still maps to its own
  // number.
  PersistentCache reloaded(std::move(loaded.entries), fixed_path());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reloaded.read(keys[i]), json(i)) << i;
  // The path-like key is only a member name; no directory is created from it.
  EXPECT_FALSE(fs::exists(dir_ / "etc"));
}

TEST_F(CacheFileTest, RoundTripsAcrossProcessesAndDeletionsReachTheFileOnlyAtExit) {
  // Each helper run is a separate process, so these lines check only what the file carries between
  // processes; the value read back comes out compact with its members sorted.
  ASSERT_EQ(run_helper({"cache-write", path_, "a", R"({"b":2,"a":1})"}).exit_code, 0);
  ASSERT_EQ(run_helper({"cache-write", path_, "gone", "true"}).exit_code, 0);
  EXPECT_EQ(run_helper({"cache-read", path_, "a"}).out, "{\"a\":1,\"b\":2}\n");

  // A removal followed by a crash reappears; followed by a normal quit it is gone.
  ASSERT_EQ(run_helper({"cache-remove", path_, "gone", "crash"}).exit_code, 0);
  // The removal existed only in memory when that process ended in "crash" mode, so the file still
  // holds the key.
  EXPECT_EQ(run_helper({"cache-read", path_, "gone"}).out, "true\n");
  ASSERT_EQ(run_helper({"cache-remove", path_, "gone", "quit"}).exit_code, 0);
  EXPECT_EQ(run_helper({"cache-read", path_, "gone"}).out, "null\n");
  // After the "quit" run only "a" remains.
  EXPECT_EQ(slurp(path_), R"({"a":{"a":1,"b":2}})");
}

TEST_F(CacheFileTest, FlushWritesOnlyWhenDirty) {
  // A cache built from initial entries starts clean, so the first flush reports false and creates
  // no file.
  PersistentCache cache(json{{"x", 1}, {"y", 2}}, fixed_path());
  auto clean = cache.flush(path_);
  ASSERT_TRUE(clean);
  EXPECT_FALSE(*clean);
  EXPECT_FALSE(fs::exists(path_));
  cache.remove("x");
  // The second removal names a key never stored; dirty() is checked only after both removals.
  cache.remove("never-stored");
  EXPECT_TRUE(cache.dirty());
  auto wrote = cache.flush(path_);
  ASSERT_TRUE(wrote && *wrote);
  EXPECT_EQ(slurp(path_), R"({"y":2})");
  // The previous flush cleared the dirty flag, so this one writes nothing and reports false.
  auto again = cache.flush(path_);
  ASSERT_TRUE(again);
  EXPECT_FALSE(*again);
}

TEST_F(CacheFileTest, FailedWritesKeepTheEntryDirtyInMemoryAndAreLoggedOnce) {
  // A path whose directory is a regular file cannot be written, even by root.
  spit(dir_ / "blocker", "x");
  const fs::path blocked = dir_ / "blocker" / kCacheFileName;
  std::atomic<bool> resolver_fails = true;
  // The resolver fails until resolver_fails is cleared, then answers with a path inside a regular
  // file; the 20 ms write delay keeps the writer's retries quick.
  PersistentCache cache(json::object(), [&]() -> std::expected<fs::path, std::string> {
    if (resolver_fails) return std::unexpected(std::string("Failed to resolve app data dir: no home"));
    return blocked;
  }, kMaxCacheFileBytes, std::chrono::milliseconds(20));
  // The resolver's error is returned as it stands, yet "a" stays in memory, as the read further
  // down shows.
  auto unresolved = cache.write("a", "1");
  ASSERT_FALSE(unresolved);
  EXPECT_EQ(unresolved.error(), "Failed to resolve app data dir: no home");
  resolver_fails = false;
  // The disk is not the caller's business any more: the write succeeds, its rewrite fails later and says so once.
  ASSERT_TRUE(cache.write("b", "2"));
  const std::string record = "][WARN] persistent cache not saved: Failed to write cache " + blocked.string() +
                             ": Not a directory; it stays in memory and is saved at the next change or at exit";
  auto logged = [&] {
    std::size_t count = 0;
    // Re-reads the log at each step, since the writer thread may append records while the count
    // runs.
    for (auto at = desktop_log().find(record); at != std::string::npos; at = desktop_log().find(record, at + 1)) ++count;
    return count;
  };
  // Polls for up to about 2 s (200 × 10 ms) for the first record.
  for (int i = 0; i < 200 && logged() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(logged(), 1u);
  // This write leads to another failing rewrite with the same text; last_logged_failure_
  // suppresses the repeat, so after 200 ms (ten write delays) the count is still 1.
  ASSERT_TRUE(cache.write("c", "3"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(logged(), 1u) << "the same failure is logged once";
  EXPECT_EQ(cache.read("a"), json(1));
  EXPECT_EQ(cache.read("b"), json(2));
  EXPECT_TRUE(cache.dirty());
  // flush does not go through the writer, so it returns the same failure as its own error.
  auto flush_blocked = cache.flush(blocked);
  ASSERT_FALSE(flush_blocked);
  EXPECT_EQ(flush_blocked.error().rfind("Failed to write cache ", 0), 0u);
  // Flushing to a writable path stores all three entries, including "a" from the write whose path
  // never resolved.
  auto flushed = cache.flush(path_);  // the exit flush stores what the failed writes kept
  ASSERT_TRUE(flushed && *flushed);
  EXPECT_EQ(slurp(path_), R"({"a":1,"b":2,"c":3})");
}

TEST_F(CacheFileTest, ABurstOfWritesCostsOneRewriteOffTheCallersThread) {
  const auto delay = std::chrono::milliseconds(300);
  // With a 300 ms delay, fifty writes to ten keys must produce one rewrite holding each key's last
  // value, i = 40 to 49.
  PersistentCache cache(json::object(), fixed_path(), kMaxCacheFileBytes, delay);
  const auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(cache.write("k" + std::to_string(i % 10), std::to_string(i)));
  // The file check applies only when the loop finished within the delay; on a slow machine the
  // writer may already have run.
  if (std::chrono::steady_clock::now() - began < delay) {
    EXPECT_FALSE(fs::exists(path_)) << "a write went to the disk on the caller's thread";
  }
  // Polls for up to about 3 s for the scheduled rewrite.
  for (int i = 0; i < 300 && !fs::exists(path_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(path_));
  // Each rewrite renames a new temporary file over the path, which gives the path a new inode, so
  // an unchanged inode after another delay shows that no second rewrite happened.
  const auto inode = [&] {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto first_rewrite = inode();
  EXPECT_EQ(slurp(path_), R"({"k0":40,"k1":41,"k2":42,"k3":43,"k4":44,"k5":45,"k6":46,"k7":47,"k8":48,"k9":49})");
  EXPECT_FALSE(cache.dirty());
  std::this_thread::sleep_for(delay + std::chrono::milliseconds(200));
  EXPECT_EQ(inode(), first_rewrite) << "the burst was written more than once";

  // Flushed on demand at once, and what is pending when the cache goes away is written too.
  ASSERT_TRUE(cache.write("now", "1"));
  auto flushed = cache.flush(path_);
  ASSERT_TRUE(flushed && *flushed);
  EXPECT_NE(slurp(path_).find("\"now\":1"), std::string::npos);
  {
    // With a one-hour delay the writer never fires in time, so the destructor's write is what
    // stores "last".
    PersistentCache short_lived(json::object(), fixed_path(), kMaxCacheFileBytes, std::chrono::hours(1));
    ASSERT_TRUE(short_lived.write("last", "2"));
  }
  // That write replaced the file with this cache's entries alone, so the earlier content is gone.
  EXPECT_EQ(slurp(path_), R"({"last":2})");
}

// Each unusable form must load as an empty object, be moved aside intact and be named in the log;
// a new cache then writes a sound file in its place.
TEST_F(CacheFileTest, UnusableFilesStartEmptyAndAreKeptAside) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  // 100000 nested arrays is far beyond the nesting limit.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const Case cases[] = {
      {"malformed", [](const fs::path& p) { spit(p, R"({"a":1,)"); }},
      {"array", [](const fs::path& p) { spit(p, "[1,2]"); }},
      {"string", [](const fs::path& p) { spit(p, R"("text")"); }},
      {"null", [](const fs::path& p) { spit(p, "null"); }},
      {"deep", [&](const fs::path& p) { spit(p, "{\"a\":" + deep + "}"); }},
      {"huge", [](const fs::path& p) {  // sparse, so the test stays cheap
         spit(p, "{}");
         // Extending the file past kMaxCacheFileBytes (64 MiB) makes it oversized without writing
         // that much data.
         fs::resize_file(p, kMaxCacheFileBytes + 1);
       }},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leftovers from the previous case are removed, so exactly one set-aside file is expected
    // below.
    for (const auto& f : set_aside_files()) fs::remove_all(f);
    c.make(path_);
    const bool regular = fs::is_regular_file(path_);
    // Only regular files are read for the byte-for-byte comparison after the move.
    const std::string original = regular ? slurp(path_) : "";

    auto loaded = load_cache_file(path_);
    EXPECT_EQ(loaded.entries, json::object());
    EXPECT_FALSE(loaded.problem.empty());
    ASSERT_TRUE(loaded.set_aside);
    // symlink_status makes a dangling link at path_ count as present, so the original name must be
    // truly gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
    auto aside = set_aside_files();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0], *loaded.set_aside);
    if (regular) {
      EXPECT_EQ(slurp(aside[0]), original);
    }
    EXPECT_NE(desktop_log().find("][WARN] persistent cache " + path_.string() + " could not be loaded"),
              std::string::npos);
    EXPECT_NE(desktop_log().find("kept it as " + aside[0].string()), std::string::npos);

    PersistentCache cache(std::move(loaded.entries), fixed_path());  // the first write makes a sound file
    ASSERT_TRUE(cache.write("k", "1"));
    ASSERT_TRUE(cache.flush(path_));
    EXPECT_EQ(slurp(path_), R"({"k":1})");
    fs::remove(path_);
  }
}

TEST_F(CacheFileTest, MissingOrEmptyFilesStartEmptyQuietly) {
  // Both empty content and content of white space alone count as empty: no problem is reported and
  // nothing is set aside.
  for (const std::string& content : {std::string(), std::string(" \n")}) {
    auto missing = load_cache_file(path_);
    EXPECT_EQ(missing.entries, json::object());
    EXPECT_TRUE(missing.problem.empty());
    spit(path_, content);
    auto empty = load_cache_file(path_);
    EXPECT_EQ(empty.entries, json::object());
    EXPECT_TRUE(empty.problem.empty());
    EXPECT_FALSE(empty.set_aside);
    fs::remove(path_);
  }
  EXPECT_TRUE(set_aside_files().empty());
  // An empty path also loads as an empty store, and no problem is reported.
  EXPECT_TRUE(load_cache_file("").problem.empty());  // no resolvable path: nothing to load
}

TEST_F(CacheFileTest, WriteThatWouldOverflowTheLimitIsRefusedAndUndone) {
  constexpr std::size_t kLimit = 1000;
  PersistentCache cache(json::object(), fixed_path(), kLimit);
  ASSERT_TRUE(cache.write("small", "1"));
  ASSERT_TRUE(cache.write("big", "\"old\""));
  // huge is 1002 bytes once its quotes are counted.
  const std::string huge = "\"" + std::string(kLimit, 'x') + "\"";
  auto written = cache.write("big", huge);
  ASSERT_FALSE(written);
  // The file would be {"big":<huge>,"small":1}: 1 + 5 + 1 + 1002 + 1 + 7 + 1 + 1 + 1 = 1020 bytes,
  // which is kLimit + 20.
  EXPECT_EQ(written.error(), "Failed to write cache " + path_.string() + ": the cache would grow to " +
                                 std::to_string(kLimit + 20) + " bytes, over its limit of 1000 bytes; the entry was not stored");
  EXPECT_EQ(cache.read("big"), json("old"));
  // A new key that would overflow the limit is refused in the same way and leaves no entry.
  ASSERT_FALSE(cache.write("new", huge));
  EXPECT_TRUE(cache.read("new").is_null());
  ASSERT_TRUE(cache.flush(path_));
  EXPECT_EQ(slurp(path_), R"({"big":"old","small":1})");
  // The same limit guards loading.
  spit(path_, "{\"k\":" + huge + "}");
  // A file over the limit passed to load_cache_file is set aside rather than loaded.
  auto loaded = load_cache_file(path_, kLimit);
  EXPECT_EQ(loaded.entries, json::object());
  EXPECT_TRUE(loaded.set_aside);
}

TEST_F(CacheFileTest, ConcurrentWritersRemoversAndFlushesLoseNothing) {
  PersistentCache cache(json::object(), fixed_path());
  // Four writers each write 60 times over 20 slots and remove a scratch key that is never stored,
  // while a flusher and a reader loop until the writers finish.
  constexpr int kWriters = 4, kWritesEach = 60;
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w)
    threads.emplace_back([&, w] {
      for (int i = 0; i < kWritesEach; ++i) {
        // The 500 padding bytes make each file about 40 KB, which gives the reader a real chance
        // to see a partly written file if replacement were not atomic.
        json value = {{"writer", w}, {"i", i}, {"pad", std::string(500, 'a' + w)}};
        ASSERT_TRUE(cache.write("w" + std::to_string(w) + "-" + std::to_string(i % 20), value.dump()));
        cache.remove("scratch-" + std::to_string(w));
      }
    });
  std::thread flusher([&] {
    while (!done) ASSERT_TRUE(cache.flush(path_));
  });
  std::thread reader([&] {  // the file on disk is always a whole document
    while (!done) {
      std::string text = slurp(path_);
      // Empty text is skipped, because it covers the time before the first file exists.
      if (!text.empty() && !json::accept(text)) ++torn;
    }
  });
  for (int w = 0; w < kWriters; ++w) threads[w].join();
  done = true;
  flusher.join();
  reader.join();
  EXPECT_EQ(torn.load(), 0);

  ASSERT_TRUE(cache.flush(path_));
  auto loaded = load_cache_file(path_);
  ASSERT_TRUE(loaded.problem.empty()) << loaded.problem;
  // 4 writers × 20 slots gives 80 keys; the scratch keys were never stored, so they add nothing.
  EXPECT_EQ(loaded.entries.size(), static_cast<std::size_t>(kWriters * 20));
  for (int w = 0; w < kWriters; ++w)
    for (int slot = 0; slot < 20; ++slot) {
      const auto& v = loaded.entries["w" + std::to_string(w) + "-" + std::to_string(slot)];
      // Slot s is last written at i = 40 + s, since i runs from 0 to 59.
      EXPECT_EQ(v["i"], 40 + slot) << w << "/" << slot;  // the last write of each key won
    }
  // No temporary file may remain once all writes have finished.
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// The helper rewrites a counter entry padded to about a million bytes, and the test takes each
// line it prints as a confirmed sequence number. After a hard kill, the file must hold the last
// confirmed number or the one after it.
TEST_F(CacheFileTest, KillingAWriterMidWriteLeavesTheOldOrTheNewFile) {
  constexpr std::size_t kPadding = 1'000'000;
  // True while some write is visibly under way: a temporary file exists, or the file itself is incomplete.
  auto write_in_progress = [&] {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".tmp-") != std::string::npos) return true;
    std::error_code ec;
    auto size = fs::file_size(path_, ec);
    // A file shorter than the padding is one whose content is not complete.
    return !ec && size < kPadding;
  };
  // The fixed seed makes the random kill times repeatable.
  std::mt19937 rng(7);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    orvane::test::HelperProcess writer({"cache-write-loop", path_, std::to_string(kPadding)});
    std::string line;
    long long confirmed = 0;
    while (confirmed < 2 && writer.read_line(line)) confirmed = std::stoll(line);
    if (round % 2 == 0) {  // aim at the middle of a write
      auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      // Busy-waits up to 2 s so the kill lands as close to a write as possible.
      while (!write_in_progress() && std::chrono::steady_clock::now() < give_up) {
      }
    } else {  // or at any moment
      // A random pause of 0 to 20 ms.
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    }
    writer.kill_hard();
    // Sequence numbers printed before the kill may still be in the pipe.
    while (writer.read_line(line)) confirmed = std::stoll(line);
    writer.wait();

    auto loaded = load_cache_file(path_);
    ASSERT_TRUE(loaded.problem.empty()) << loaded.problem;
    ASSERT_TRUE(loaded.entries.contains("counter")) << "the file lost its content";
    const long long on_disk = loaded.entries["counter"]["seq"].get<long long>();
    // confirmed + 1 is allowed because a write can complete on disk before its number is printed.
    EXPECT_TRUE(on_disk == confirmed || on_disk == confirmed + 1) << on_disk << " vs " << confirmed;
    fs::remove(path_);
  }
}
