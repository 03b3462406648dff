// Persistent cache file, as the store grows, against the floor of writing the same bytes once with write + fsync +
// rename (measured in the same run): what one write costs its caller (the main thread; the disk work happens later
// on the cache's writer thread), what a burst of writes costs until it is on disk (one rewrite, however many writes),
// and the exit flush. Prints the ratios last.
// Usage: cache_bench [google benchmark flags]; ORVANE_BENCH_DIR picks the directory written to (default: /tmp).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/stores/persistent_cache.h"

namespace fs = std::filesystem;
using nlohmann::json;
using orvane::PersistentCache;

namespace {

fs::path bench_dir() {
  const char* env = std::getenv("ORVANE_BENCH_DIR");
  fs::path dir = (env && *env ? fs::path(env) : fs::temp_directory_path()) /
                 ("orvane-cache-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

const fs::path& dir() {
  static const fs::path d = bench_dir();
  return d;
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

// An entry shaped like the interface's records: a small object with a payload string of `bytes` characters.
std::string entry_text(std::size_t i, std::size_t bytes) {
  return json{{"data", std::string(bytes, static_cast<char>('a' + i % 26))}, {"timestamp", 1760000000000 + i}}.dump();
}

std::unique_ptr<PersistentCache> filled_cache(std::size_t entries, std::size_t bytes, const fs::path& path) {
  json all = json::object();
  for (std::size_t i = 0; i < entries; ++i) all["entry-" + std::to_string(i)] = json::parse(entry_text(i, bytes));
  return std::make_unique<PersistentCache>(std::move(all),
                                           [path] { return std::expected<fs::path, std::string>(path); });
}

using Clock = std::chrono::steady_clock;

// The least any crash-safe rewrite of these bytes costs: one write to a new file, fsync, rename.
void floor_write(const std::string& text, benchmark::State& state) {
  const fs::path tmp = dir() / "floor.json.tmp", target = dir() / "floor.json";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0)
    state.SkipWithError("floor write failed");
  ::close(fd);
  ::rename(tmp.c_str(), target.c_str());
}

// Each iteration times one cache operation and the floor on the same bytes, in alternating order, so disk noise
// (fsync times vary a lot on a shared machine) and the journal work one leaves to the next hit both sides alike.
template <typename Operation>
void run_against_floor(benchmark::State& state, const fs::path& path, Operation operation) {
  operation();  // the file exists from here on
  double op_seconds = 0, floor_seconds = 0;
  std::size_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = slurp(path);
    auto timed_floor = [&] {
      auto f0 = Clock::now();
      floor_write(text, state);
      floor_seconds += std::chrono::duration<double>(Clock::now() - f0).count();
    };
    if (round++ % 2 == 1) timed_floor();
    state.ResumeTiming();
    auto t0 = Clock::now();
    operation();
    auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    op_seconds += std::chrono::duration<double>(t1 - t0).count();
    state.PauseTiming();
    if (round % 2 == 1) timed_floor();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(path));
  state.counters["floor_us"] = floor_seconds / n * 1e6;
  state.counters["ratio"] = op_seconds / floor_seconds;
}

// Replaces one of the store's entries (the i-th, cycling over them), as the interface refreshes its records.
void write_entry(benchmark::State& state, PersistentCache& cache, std::size_t i) {
  const auto entries = static_cast<std::size_t>(state.range(0)), bytes = static_cast<std::size_t>(state.range(1));
  auto written = cache.write("entry-" + std::to_string(i % entries), entry_text(i, bytes));
  if (!written) state.SkipWithError(written.error().c_str());
}

void BM_CacheWrite(benchmark::State& state) {
  const fs::path path = dir() / "write.json";
  auto cache = filled_cache(state.range(0), state.range(1), path);
  std::size_t i = 0;
  run_against_floor(state, path, [&] {
    write_entry(state, *cache, i++);
    if (i == 1) (void)cache->flush(path);  // the file the floor copies exists from the first call on
  });
}

// A burst as the interface sends them after a refresh: many entries written one after another, then on disk.
constexpr std::size_t kBurst = 50;

void BM_CacheWriteBurst(benchmark::State& state) {
  const fs::path path = dir() / "burst.json";
  auto cache = filled_cache(state.range(0), state.range(1), path);
  std::size_t i = 0;
  run_against_floor(state, path, [&] {
    for (std::size_t n = 0; n < kBurst; ++n) write_entry(state, *cache, i++);
    auto flushed = cache->flush(path);
    if (!flushed) state.SkipWithError(flushed.error().c_str());
  });
}

void BM_CacheFlush(benchmark::State& state) {
  const auto entries = static_cast<std::size_t>(state.range(0)), bytes = static_cast<std::size_t>(state.range(1));
  const fs::path path = dir() / "flush.json";
  auto cache = filled_cache(entries, bytes, path);
  run_against_floor(state, path, [&] {
    cache->remove("absent");  // marks the store dirty without changing its size
    auto flushed = cache->flush(path);
    if (!flushed || !*flushed) state.SkipWithError("flush did not write");
  });
}

benchmark::internal::Benchmark* store_sizes(benchmark::internal::Benchmark* b) {
  for (int entries : {100, 1000, 10000})
    for (int bytes : {64, 1024}) b->Args({entries, bytes});
  return b->ArgNames({"entries", "bytes"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}
void sizes(benchmark::internal::Benchmark* b) { store_sizes(b)->MinTime(0.3); }
// A single write costs its caller little next to the floor timed beside it in every iteration: a fixed count,
// as a minimum time would mean thousands of floor rewrites of the largest store.
void write_sizes(benchmark::internal::Benchmark* b) { store_sizes(b)->Iterations(40); }

BENCHMARK(BM_CacheWrite)->Apply(write_sizes);
BENCHMARK(BM_CacheWriteBurst)->Apply(sizes);
BENCHMARK(BM_CacheFlush)->Apply(sizes);

// Collects the ratios so they can be printed together after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (!run.error_occurred) rows.push_back(run);
    ConsoleReporter::ReportRuns(runs);
  }
  std::vector<Run> rows;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nagainst one write+fsync+rename of the same bytes, timed alternately (ratio 1.00 = the floor)\n");
  std::printf("BM_CacheWrite: one write as its caller sees it; BM_CacheWriteBurst: %zu writes and the flush\n", kBurst);
  std::printf("%-44s %12s %12s %12s %8s\n", "operation", "file bytes", "floor us", "op us", "ratio");
  for (const auto& run : reporter.rows) {
    std::string name = run.benchmark_name();
    name = name.substr(0, std::min(name.find("/min_time"), name.find("/iterations")));
    std::printf("%-44s %12.0f %12.1f %12.1f %8.2f\n", name.c_str(), run.counters.at("file_bytes").value,
                run.counters.at("floor_us").value, run.GetAdjustedRealTime(), run.counters.at("ratio").value);
  }
  fs::remove_all(dir());
  benchmark::Shutdown();
  return 0;
}
