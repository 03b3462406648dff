/*
 * Tests path resolution with an injected PathEnv, so only directories under the system temp
 * directory are created. One test checks the XDG-based locations and their 0700 modes. Another
 * checks the fallback to the home directory when an XDG value is empty or relative. The last
 * checks the error texts for an empty home and for a regular file standing where a directory has
 * to be created.
 */
#include "host/app_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace orvane;

namespace {
fs::path fresh_dir(const char* name) {
  // The process id in the name keeps concurrent runs of the test binary apart, and the removal
  // clears what an earlier run left behind.
  auto dir = fs::temp_directory_path() / ("orvane-paths-" + std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}
mode_t mode_of(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  // Masking to the permission bits drops the file-type bits, so a directory compares equal to
  // 0700; a failed stat leaves the zeroed struct and reads as 0.
  return st.st_mode & 0777;
}
}  // namespace

TEST(AppPaths, ResolvesUnderXdgDirsWithPrivateModes) {
  auto root = fresh_dir("xdg");
  PathEnv env{root / "home", (root / "data").string(), (root / "state").string()};
  auto logs = logs_dir_path(env);
  auto data = data_dir_path(env);
  ASSERT_TRUE(logs) << logs.error();
  ASSERT_TRUE(data) << data.error();
  EXPECT_EQ(*logs, root / "state" / "app.orvane.desktop" / "logs");
  EXPECT_EQ(*data, root / "data" / "app.orvane.desktop");
  EXPECT_EQ(mode_of(*logs), 0700u);
  EXPECT_EQ(mode_of(*data), 0700u);
  fs::remove_all(root);
}

TEST(AppPaths, FallsBackToHomeAndIgnoresRelativeXdgValues) {
  auto root = fresh_dir("home");
  // "relative/data" is not absolute, so the data directory must come from root/.local/share, and
  // the empty state value sends logs to root/.local/state.
  PathEnv env{root.string(), "relative/data", ""};
  auto data = data_dir_path(env);
  auto logs = logs_dir_path(env);
  ASSERT_TRUE(data);
  ASSERT_TRUE(logs);
  EXPECT_EQ(*data, root / ".local/share/app.orvane.desktop");
  EXPECT_EQ(*logs, root / ".local/state/app.orvane.desktop/logs");
  fs::remove_all(root);
}

TEST(AppPaths, ErrorsUseTheDocumentedTexts) {
  auto no_home = logs_dir_path(PathEnv{"", "", ""});
  ASSERT_FALSE(no_home);
  // rfind with position 0 is a starts-with test; the text after the prefix depends on the OS
  // error.
  EXPECT_EQ(no_home.error().rfind("Failed to resolve app log dir: ", 0), 0u);
  EXPECT_EQ(data_dir_path(PathEnv{"", "", ""}).error().rfind("Failed to resolve app data dir: ", 0), 0u);

  auto root = fresh_dir("blocked");
  fs::create_directories(root);
  std::ofstream(root / "file") << "x";  // a file where a directory must go
  // Both XDG values name a regular file, so resolving succeeds but creating the subdirectories
  // beneath it fails, reaching the "Failed to create" texts.
  PathEnv env{root.string(), (root / "file").string(), (root / "file").string()};
  auto logs = logs_dir_path(env);
  ASSERT_FALSE(logs);
  EXPECT_EQ(logs.error().rfind("Failed to create app log dir " + (root / "file/app.orvane.desktop/logs").string() + ": ", 0), 0u)
      << logs.error();
  auto data = data_dir_path(env);
  ASSERT_FALSE(data);
  EXPECT_EQ(data.error().rfind("Failed to create app data directory ", 0), 0u) << data.error();
  fs::remove_all(root);
}
