// Restarting the sidecar when it dies: a real sidecar killed by a signal, a stand-in that keeps crashing, and a
// stop that arrives while a restart is pending.
#include "host/sidecar/supervisor.h"

#include <algorithm>
#include <thread>

#include "host/sidecar/sidecar_test_support.h"

using namespace orvane;
using namespace orvane::sidecar_test;
using namespace std::chrono_literals;

namespace {

// Polls `done` every 20 ms for up to `limit`.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds limit = 15s) {
  // done is tried before the deadline is checked, so it gets at least one look even with a zero
  // limit.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// A whole record must match; count_prefixed below matches by prefix, for records whose tail
// varies.
bool has_record(const Sandbox& box, const std::string& record) {
  auto records = box.records();
  return std::ranges::find(records, record) != records.end();
}

long count_prefixed(const Sandbox& box, const std::string& prefix) {
  return std::ranges::count_if(box.records(), [&](const std::string& r) { return r.starts_with(prefix); });
}

}  // namespace

TEST(SidecarSupervisor, RealSidecarKilledBySignalIsReapedLoggedAndRestartedWithANewToken) {
  ASSERT_TRUE(fs::exists(kRealScript)) << "build the sidecar first: node sidecar/build.mjs";
  Sandbox box(kRealScript);
  LocalApiState state;
  // The 400 ms back-off leaves time to see the state between the death and the restart.
  SidecarSupervisor supervisor(state, [&] { return box.launch(); }, RestartPolicy{.first_delay = 400ms});
  ASSERT_TRUE(supervisor.start().has_value());
  const pid_t first = *state.child_pid();
  const std::string first_token = *state.token();

  ASSERT_EQ(::kill(first, SIGKILL), 0);
  const std::string exit_record =
      "[WARN] local API sidecar exited unexpectedly pid=" + std::to_string(first) + " (killed by signal 9)";
  ASSERT_TRUE(eventually([&] { return has_record(box, exit_record); })) << testing::PrintToString(box.records());
  // Reaped at once, before the back-off is over: no zombie, no stale port or port file in the meantime.
  EXPECT_TRUE(process_gone(first));
  EXPECT_EQ(state.port().error(), "Port not yet assigned");
  EXPECT_FALSE(fs::exists(box.logs / "sidecar.port"));

  ASSERT_TRUE(eventually([&] { return state.port().has_value(); }));
  const pid_t second = *state.child_pid();
  const std::string second_token = *state.token();
  const std::uint16_t second_port = *state.port();
  EXPECT_NE(second, first);
  EXPECT_NE(second_token, first_token) << "a restart makes a new token";
  // The new token must reach the new process itself, read back from its /proc environment.
  EXPECT_EQ(environ_of(second)["LOCAL_API_TOKEN"], second_token);
  EXPECT_EQ(parse_port_file(read_file(box.logs / "sidecar.port")), (PortFileContent{second_port, second}));
  // 0 means nothing answered; the new token must get some answer other than 401, and the old token
  // exactly 401.
  EXPECT_NE(http_status(second_port, second_token), 0);
  EXPECT_NE(http_status(second_port, second_token), 401);
  EXPECT_EQ(http_status(second_port, first_token), 401) << "the old token must not open the new sidecar";
  EXPECT_TRUE(has_record(box, "[INFO] restarting local API sidecar in 400 ms"));
  EXPECT_TRUE(has_record(box, "[INFO] local API sidecar started pid=" + std::to_string(second)));

  supervisor.stop();
  // The second stop must do nothing, leaving a single 'stopped' record.
  supervisor.stop();
  EXPECT_TRUE(process_gone(second));
  EXPECT_FALSE(fs::exists(box.logs / "sidecar.port"));
  EXPECT_EQ(count_prefixed(box, "[INFO] local API sidecar stopped"), 1);
}

TEST(SidecarSupervisor, GivesUpAfterRepeatedQuickDeathsAndSaysWhy) {
  Sandbox box(kFixtures / "dies-after-port.mjs");
  LocalApiState state;
  SidecarSupervisor supervisor(state, [&] { return box.launch(); },
                               RestartPolicy{.first_delay = 20ms, .max_delay = 1s, .quick_death = 60s,
                                             .max_quick_deaths = 3});
  ASSERT_TRUE(supervisor.start().has_value());
  // The fixture reports port 47005 and then exits; the give-up message below names exit status 1.
  EXPECT_EQ(state.port(), 47005);

  // (A restart that the crash overtakes before its port is read counts as a quick death too.)
  const std::string reason = "Local API sidecar stopped after 3 quick exits in a row (last: ";
  ASSERT_TRUE(eventually([&] { return !state.port() && state.port().error().starts_with(reason); }))
      << testing::PrintToString(box.records());
  EXPECT_NE(state.port().error().find("exit status 1)"), std::string::npos) << state.port().error();
  EXPECT_TRUE(state.port().error().ends_with("; see local-api.log and restart Orvane")) << state.port().error();
  EXPECT_FALSE(state.child_pid().has_value());
  // Each of the three quick deaths is logged either as an unexpected exit or as a failed restart,
  // depending on whether the crash came after or before the port was read.
  EXPECT_EQ(count_prefixed(box, "[WARN] local API sidecar exited unexpectedly pid=") +
                count_prefixed(box, "[ERROR] local API sidecar failed to restart: "),
            3);
  // The first start plus two restarts; the third quick death reaches the limit of 3.
  EXPECT_EQ(count_prefixed(box, "[INFO] local API sidecar started pid="), 3);
  // The back-off doubles between quick deaths.
  EXPECT_TRUE(has_record(box, "[INFO] restarting local API sidecar in 20 ms"));
  EXPECT_TRUE(has_record(box, "[INFO] restarting local API sidecar in 40 ms"));
  EXPECT_EQ(count_prefixed(box, "[ERROR] local API sidecar gave up after 3 quick exits in a row (last: "), 1);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(count_prefixed(box, "[INFO] local API sidecar started pid="), 3) << "restarted after giving up";
  supervisor.stop();
  // After the give-up no sidecar is left, and the test requires that the stop logs no 'stopped'
  // record.
  EXPECT_EQ(count_prefixed(box, "[INFO] local API sidecar stopped"), 0);
}

TEST(SidecarSupervisor, DeadLeaderTakesItsGroupAlongAndAStopDuringTheBackOffRestartsNothing) {
  Sandbox box(kFixtures / "spawns-child.mjs");
  LocalApiState state;
  // The 60 s back-off keeps the watcher in pause() when stop() arrives, so the eventfd must wake
  // it.
  SidecarSupervisor supervisor(state, [&] { return box.launch(); }, RestartPolicy{.first_delay = 60s, .max_delay = 60s});
  ASSERT_TRUE(supervisor.start().has_value());
  const pid_t leader = *state.child_pid();
  // The fixture writes its own child's pid to this file.
  const pid_t helper = std::stoi(read_file(box.logs / "grandchild.pid"));

  ASSERT_EQ(::kill(leader, SIGKILL), 0);
  ASSERT_TRUE(eventually([&] { return has_record(box, "[INFO] restarting local API sidecar in 60000 ms"); }))
      << testing::PrintToString(box.records());
  EXPECT_TRUE(process_gone(leader));
  // process_dead also accepts a zombie, since the helper is not this process's child and may
  // linger until whoever inherited it reaps it.
  EXPECT_TRUE(eventually([&] { return process_dead(helper); }, 2s)) << "the dead sidecar's own child lives on";

  const auto began = std::chrono::steady_clock::now();
  supervisor.stop();
  // Well under the 60 s back-off, so the stop cut the pause short.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 2s) << "the stop waited for the back-off";
  // Only the first start: the pending restart never ran.
  EXPECT_EQ(count_prefixed(box, "[INFO] local API sidecar started pid="), 1);
  EXPECT_FALSE(state.child_pid().has_value());
  // The port stays cleared from the death on, without a give-up message.
  EXPECT_EQ(state.port().error(), "Port not yet assigned");
}
