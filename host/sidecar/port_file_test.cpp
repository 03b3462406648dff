/*
 * Tests the port-file reader: the strict bare-number parser, the JSON form that also names its
 * owner process, and the polling read that passes over other owners, takes a number only once a
 * second read agrees, gives up at its timeout or when keep_waiting says no, and does not hang on a
 * FIFO. Each test works in a directory named after this test process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "host/sidecar/local_api.h"

namespace fs = std::filesystem;
using namespace orvane;
using namespace std::chrono_literals;

namespace {
fs::path temp_port_file(const char* name) {
  auto dir = fs::temp_directory_path() / ("orvane-port-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto p = dir / name;
  // Any file left at the path is removed first, so each test starts with no file there.
  fs::remove(p);
  return p;
}
void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::trunc) << text; }
}  // namespace

TEST(PortFile, ParsesOnlyWholeNonZeroSixteenBitNumbers) {
  const std::vector<std::pair<std::string, std::optional<std::uint16_t>>> cases{
      {"47001\n", 47001}, {"  +8080 \r\n", 8080}, {"65535", 65535}, {"1", 1},
      {"0", std::nullopt}, {"65536", std::nullopt}, {"70000", std::nullopt}, {"-1", std::nullopt},
      {"", std::nullopt}, {"  \n", std::nullopt}, {"abc", std::nullopt}, {"80 80", std::nullopt},
      {"++80", std::nullopt}, {"0x50", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  // '99999999999999999999' fails at its fifth digit: the loop rejects as soon as the value passes
  // 65535, so the unsigned never overflows.
  for (const auto& [text, port] : cases) EXPECT_EQ(parse_port_text(text), port) << "'" << text << "'";
}

TEST(PortFile, ReadsTheFormWithTheOwnersProcessIdAndTheOlderBareNumber) {
  const std::vector<std::pair<std::string, std::optional<PortFileContent>>> cases{
      {"{\"port\":47001,\"pid\":4242}\n", PortFileContent{47001, 4242}},
      {"{\"pid\":7,\"port\":1}", PortFileContent{1, 7}},
      {"47001\n", PortFileContent{47001, std::nullopt}},
      {"{\"port\":47001}", std::nullopt}, {"{\"port\":0,\"pid\":1}", std::nullopt},
      {"{\"port\":70000,\"pid\":1}", std::nullopt}, {"{\"port\":\"47001\",\"pid\":1}", std::nullopt},
      {"{\"port\":47001,\"pid\":-3}", std::nullopt}, {"{\"port\":47001.5,\"pid\":1}", std::nullopt},
      {"{\"port\":47001,\"pid\":1", std::nullopt}, {"[47001]", std::nullopt}, {"null", std::nullopt},
  };
  for (const auto& [text, content] : cases) EXPECT_EQ(parse_port_file(text), content) << text;
}

TEST(PortFile, WaitingForOneProcessPassesOverAFileOfAnother) {
  auto path = temp_port_file("owned");
  write_text(path, "{\"port\":47002,\"pid\":1}\n");
  PortWait wait;
  wait.timeout = 300ms;
  wait.owner = ::getpid();
  // The file names process 1 as owner, so with owner set to this process every poll passes it over
  // until the 300 ms timeout.
  EXPECT_EQ(read_port_file(path, wait), std::nullopt);
  write_text(path, "{\"port\":47003,\"pid\":" + std::to_string(::getpid()) + "}\n");
  EXPECT_EQ(read_port_file(path, wait), 47003);
  write_text(path, "47004\n");  // an older sidecar names no process: taken as before
  EXPECT_EQ(read_port_file(path, wait), 47004);
}

TEST(PortFile, TakesANumberOnlyOnceTwoReadsAgree) {
  auto path = temp_port_file("half-written");
  write_text(path, "470");  // caught between truncate and the rest of the write
  std::thread writer([&] {
    std::this_thread::sleep_for(20ms);
    write_text(path, "47001\n");
  });
  PortWait wait;
  wait.confirm_delay = 200ms;
  // '470' is itself a valid port, so the first read gets 470; by the confirming read 200 ms later
  // the writer has put 47001, the two differ and nothing is taken, and the next pass confirms
  // 47001.
  auto port = read_port_file(path, wait);
  writer.join();
  EXPECT_EQ(port, 47001);
}

TEST(PortFile, GivesUpAtTheTimeoutOrWhenTheWatchedChildIsGone) {
  auto path = temp_port_file("invalid");
  write_text(path, "0\n");
  PortWait wait;
  wait.timeout = 300ms;
  EXPECT_EQ(read_port_file(path, wait), std::nullopt);

  int checks = 0;
  wait.timeout = 60s;
  // keep_waiting is asked once after each failed poll; it answers true twice and false on its
  // third call, so the wait ends long before 60 s with checks at 3.
  wait.keep_waiting = [&] { return ++checks < 3; };
  EXPECT_EQ(read_port_file(temp_port_file("missing"), wait), std::nullopt);
  EXPECT_EQ(checks, 3);
}

TEST(PortFile, AFifoAtThePathDoesNotBlock) {
  auto path = temp_port_file("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  PortWait wait;
  wait.timeout = 300ms;
  // O_NONBLOCK lets opening a FIFO without a writer return at once, and fstat shows no regular
  // file, so nothing is read.
  EXPECT_EQ(read_port_file(path, wait), std::nullopt);
  fs::remove(path);
}
