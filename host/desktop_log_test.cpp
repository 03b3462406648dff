/*
 * Checks the exact record text for sample times and levels. Also checks that appending creates a
 * private file, keeps records in order, and silently drops records aimed at a directory that does
 * not exist.
 */
#include "host/desktop_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace orvane;
using std::chrono::system_clock;

TEST(DesktopLog, RecordForm) {
  struct Case { system_clock::time_point at; LogLevel level; const char* msg; const char* expected; };
  // The cases cover whole seconds, a fraction that truncates, a time before the epoch and an empty
  // message.
  const Case cases[] = {
      {system_clock::time_point(std::chrono::seconds(1700000000)), LogLevel::Info, "hello", "[1700000000][INFO] hello\n"},
      {system_clock::time_point(std::chrono::milliseconds(1500)), LogLevel::Warn, "w", "[1][WARN] w\n"},
      {system_clock::time_point(std::chrono::seconds(-5)), LogLevel::Error, "before epoch", "[0][ERROR] before epoch\n"},
      {system_clock::time_point(std::chrono::seconds(0)), LogLevel::Info, "", "[0][INFO] \n"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_desktop_log_record(c.at, c.level, c.msg), c.expected);
}

TEST(DesktopLog, AppendsPrivateFileAndDropsSilentlyWhenUnwritable) {
  auto dir = fs::temp_directory_path() / ("orvane-log-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  append_desktop_log_to(dir, LogLevel::Info, "one");
  append_desktop_log_to(dir, LogLevel::Error, "two");
  std::ifstream in(dir / "desktop.log");
  std::stringstream text;
  text << in.rdbuf();
  // Matching "one\n[" shows that the second record starts right after the first.
  EXPECT_NE(text.str().find("][INFO] one\n["), std::string::npos);
  EXPECT_NE(text.str().find("][ERROR] two\n"), std::string::npos);
  struct stat st {};
  ::stat((dir / "desktop.log").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // O_CREAT does not create parent directories, so open fails quietly and no directory is left
  // behind.
  append_desktop_log_to(dir / "missing" / "deeper", LogLevel::Info, "dropped");  // must not throw or create
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}
