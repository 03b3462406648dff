/*
 * Tests interpreter lookup, resource-root choice, path sanitizing, lossy UTF-8 conversion and
 * token generation, using real temporary directories where the filesystem matters. `TempTree`
 * gives each test a fresh directory whose name carries the test's label and the process id, and
 * removes it on destruction. Its `file` creates any missing parent directories and a one-byte
 * file, so a test can build a layout just by naming paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "host/sidecar/local_api.h"
#include "host/sidecar/utf8_lossy.h"

namespace fs = std::filesystem;
using namespace orvane;

namespace {
struct TempTree {
  fs::path root;
  explicit TempTree(const char* name)
      : root(fs::temp_directory_path() / ("orvane-node-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~TempTree() { fs::remove_all(root); }
  fs::path file(const fs::path& rel) const {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << "x";
    return root / rel;
  }
};
}  // namespace

TEST(NodeInterpreter, SearchOrderSkipsInvalidOverrideAndRelativeLocations) {
  TempTree t("search");
  const auto resources = t.root / "resources";
  const auto shipped = t.file("resources/sidecar/node/node");
  const auto on_path = t.file("bin/node");
  const auto fixed = t.file("fixed/node");
  const auto override_bin = t.file("custom/node-20");
  t.file("rel/node");
  // A directory named like an interpreter, used as an override that exists but is not a regular
  // file.
  fs::create_directories(t.root / "dir-named-node");

  std::vector<std::string> warnings;
  DesktopLogSink log = [&](LogLevel level, std::string_view msg) {
    if (level == LogLevel::Warn) warnings.emplace_back(msg);
  };
  // Relative PATH entries and the empty entry (both mean the current directory) must never be used.
  const auto cwd = fs::current_path();
  // Inside the tree, "rel/node" really exists relative to the current directory, so any case that
  // returned it would show a relative entry had been used.
  fs::current_path(t.root);
  struct Case {
    std::optional<std::string> env;
    std::optional<fs::path> resource_dir;
    std::string path;
    std::optional<fs::path> expected;
    std::vector<std::string> warnings;
  };
  const std::string bad_env_warning = "LOCAL_API_NODE_BIN is set but not a valid file: ";
  // In order: a valid override beats both the shipped and the PATH interpreter; a directory
  // override warns and falls through to the shipped one; a relative override warns, and
  // ":rel::<bin>" skips the empty and relative entries to reach bin/node; only relative PATH
  // entries lead past the relative fixed candidate to the absolute one; a relative resource dir
  // "." is never searched.
  const std::vector<Case> cases{
      {override_bin.string(), resources, (t.root / "bin").string(), override_bin, {}},
      {(t.root / "dir-named-node").string(), resources, "", shipped,
       {bad_env_warning + (t.root / "dir-named-node").string()}},
      {"rel/node", std::nullopt, ":rel::" + (t.root / "bin").string(), on_path, {bad_env_warning + "rel/node"}},
      {std::nullopt, std::nullopt, "rel:.:", fixed, {}},
      {std::nullopt, fs::path("."), "", fixed, {}},
  };
  for (const auto& c : cases) {
    warnings.clear();
    NodeSearch search{.node_bin_env = c.env, .path_env = c.path, .fixed_candidates = {"rel/node", fixed}};
    EXPECT_EQ(find_node_interpreter(search, c.resource_dir, log), c.expected) << c.path;
    EXPECT_EQ(warnings, c.warnings);
  }
  NodeSearch none{.node_bin_env = {}, .path_env = "", .fixed_candidates = {}};
  EXPECT_EQ(find_node_interpreter(none, std::nullopt, log), std::nullopt);
  // Restores the starting directory; EXPECT failures do not return early, so this always runs.
  fs::current_path(cwd);
}

TEST(NodeInterpreter, ResourceRootMovesToUpOnlyWhenOnlyItHoldsApi) {
  TempTree t("root");
  // Neither the root nor "_up_" holds "api", so the root stays.
  EXPECT_EQ(resource_root_for(t.root), t.root);
  t.file("_up_/api/x.js");
  EXPECT_EQ(resource_root_for(t.root), t.root / "_up_");
  t.file("api/y.js");
  // With "api" in the root as well, the root wins again.
  EXPECT_EQ(resource_root_for(t.root), t.root);
}

TEST(SidecarPaths, SanitizeForNode) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/opt/orvane/resources", "/opt/orvane/resources"},
      {R"(\\?\UNC\server\share\x)", R"(\\server\share\x)"},
      {R"(\\?\C:\Orvane)", R"(C:\Orvane)"},
      {R"(\\server\share)", R"(\\server\share)"},
      {"/tmp/bad\xFF" "name", "/tmp/bad\xEF\xBF\xBD" "name"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(sanitize_path_for_node(in), out) << in;
  EXPECT_EQ(sidecar_log_path(fs::path("/logs")), fs::path("/logs/local-api.log"));
  EXPECT_EQ(sidecar_log_path(std::unexpected(std::string("Failed to resolve app log dir: e"))).error(),
            "Failed to resolve app log dir: e");
}

TEST(SidecarPaths, Utf8LossyReplacesEachMaximalInvalidSubpart) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
      {"\xFF", "\xEF\xBF\xBD"},
      {"a\xE2\x82" "b", "a\xEF\xBF\xBD" "b"},                  // truncated sequence: one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                // overlong: each byte invalid
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
      {"end\xF0\x9F\x98", "end\xEF\xBF\xBD"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(utf8_lossy(in), out);
}

TEST(LocalToken, SixtyFourLowerHexCharactersFreshEachTime) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    auto token = generate_local_token();
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    seen.insert(token);
  }
  // Twenty calls giving twenty distinct tokens shows each call draws fresh bytes.
  EXPECT_EQ(seen.size(), 20u);
}
