// The supervisor against real Node.js processes: the bundled sidecar script and small stand-in scripts.
#include "host/sidecar/local_api.h"
#include "host/sidecar/sidecar_test_support.h"
#include "host/stores/secrets_vault.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace orvane;
using namespace orvane::sidecar_test;
using namespace std::chrono_literals;

// Runs the bundled script end to end: the token format, the environment the child really got, its
// working directory and process group, the exact log sequence, and a double stop that kills it
// once but keeps the token.
TEST(LocalApiSupervisor, RealSidecarGetsTokenEnvironmentAndLogAndIsKilledAtStop) {
  ASSERT_TRUE(fs::exists(kRealScript)) << "build the sidecar first: node sidecar/build.mjs";
  Sandbox box(kRealScript);
  // Two stored secrets and three supported names. FAKE_SECRET_B's stored value must replace the
  // shell's. FAKE_SECRET_C's value holds a NUL, which the length-taking constructor keeps, so it
  // is skipped and, being a supported name, scrubbed.
  auto launch = box.launch({{"FAKE_SECRET_B", "stored-b"}, {"FAKE_SECRET_C", std::string("bad\0value", 9)}},
                           {"FAKE_SECRET_A", "FAKE_SECRET_B", "FAKE_SECRET_C"});
  // FAKE_SECRET_A has no stored value, so this inherited entry stands for a key deleted in
  // Settings and must not reach the child.
  launch.inherited_env.push_back("FAKE_SECRET_A=from-the-shell");
  launch.inherited_env.push_back("FAKE_SECRET_B=from-the-shell");
  // CONVEX_URL from the shell must arrive empty, while the unrelated ORVANE_INHERITED must pass
  // through untouched.
  launch.inherited_env.push_back("CONVEX_URL=https://inherited.example");
  launch.inherited_env.push_back("ORVANE_INHERITED=kept");

  LocalApiState state;
  // Before any start, both accessors answer with their not-yet texts.
  EXPECT_EQ(state.port().error(), "Port not yet assigned");
  EXPECT_EQ(state.token().error(), "Token not generated");
  ASSERT_TRUE(start_local_api(state, launch).has_value());

  auto port = state.port();
  ASSERT_TRUE(port.has_value());
  auto token = state.token();
  ASSERT_TRUE(token.has_value());
  // 32 random bytes in hex give 64 characters; the check also rejects upper-case hex digits.
  EXPECT_EQ(token->size(), 64u);
  EXPECT_TRUE(std::ranges::all_of(*token, [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
  auto pid = state.child_pid();
  ASSERT_TRUE(pid.has_value());
  // The JSON port file must name both the port the state recorded and the recorded child's pid.
  EXPECT_EQ(parse_port_file(read_file(box.logs / "sidecar.port")), (PortFileContent{*port, *pid}))
      << "the port file names the sidecar that wrote it";

  // What the process really received.
  auto env = environ_of(*pid);
  // The preferred port handed over is DEFAULT_LOCAL_API_PORT, whatever port the sidecar later
  // reports.
  EXPECT_EQ(env["LOCAL_API_PORT"], "46123");
  EXPECT_EQ(env["LOCAL_API_PORT_FILE"], (box.logs / "sidecar.port").string());
  EXPECT_EQ(env["LOCAL_API_RESOURCE_DIR"], box.resources.string());
  EXPECT_EQ(env["LOCAL_API_DATA_DIR"], box.logs.string());
  EXPECT_EQ(env["LOCAL_API_MODE"], "desktop");
  EXPECT_EQ(env["LOCAL_API_TOKEN"], *token);
  EXPECT_EQ(env["FAKE_SECRET_B"], "stored-b");
  EXPECT_FALSE(env.contains("FAKE_SECRET_A")) << "a deleted key leaked in from the launching shell";
  EXPECT_FALSE(env.contains("FAKE_SECRET_C"));
  ASSERT_TRUE(env.contains("CONVEX_URL"));
  EXPECT_EQ(env["CONVEX_URL"], "");
  EXPECT_EQ(env["ORVANE_INHERITED"], "kept");
  // The child runs in the script's own directory, resources/sidecar.
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(*pid) + "/cwd"), box.resources / "sidecar");
  EXPECT_EQ(::getpgid(*pid), *pid) << "the sidecar leads its own process group";

  // It listens where the host says, and it accepts the token (a server that checks tokens refuses without).
  int with_token = http_status(*port, *token);
  EXPECT_NE(with_token, 0);
  // A server that does not check tokens answers both requests alike, so the token is compared
  // against 401 only when the bare request gets one.
  if (http_status(*port, "") == 401) {
    EXPECT_NE(with_token, 401);
  }

  // Starting again while one runs changes nothing.
  ASSERT_TRUE(start_local_api(state, launch).has_value());
  // The second start finds the recorded child and leaves it, so the pid is unchanged.
  EXPECT_EQ(state.child_pid(), pid);

  const std::string script = (box.resources / "sidecar" / "local-api-server.mjs").string();
  const std::string log_path = (box.logs / "local-api.log").string();
  // One start's records in order: the NUL-valued secret gives a warning and only FAKE_SECRET_B
  // counts as injected.
  const std::vector<std::string> expected_start{
      "[INFO] starting local API sidecar script=" + script + " resource_root=" + box.resources.string() +
          " log=" + log_path,
      "[INFO] resolved node binary=/usr/bin/node",
      "[INFO] local API sidecar preferred port=46123 port_file=" + (box.logs / "sidecar.port").string(),
      "[INFO] node args: script=" + script + " resource_dir=" + box.resources.string(),
      "[WARN] skipped secret FAKE_SECRET_C for the sidecar: its value contains a NUL byte",
      "[INFO] injected 1 keychain secrets into sidecar env",
      "[INFO] local API sidecar started pid=" + std::to_string(*pid),
      "[INFO] sidecar confirmed port=" + std::to_string(*port),
  };
  EXPECT_EQ(box.records(), expected_start);

  // The first stop kills and forgets the child; the second must find nothing and log nothing.
  stop_local_api(state, box.logs, launch.log);
  stop_local_api(state, box.logs, launch.log);  // exit runs twice
  EXPECT_TRUE(process_gone(*pid));
  EXPECT_FALSE(fs::exists(box.logs / "sidecar.port"));
  EXPECT_EQ(state.port().error(), "Port not yet assigned");
  // Stop clears the port and child but keeps the token.
  EXPECT_EQ(state.token(), token) << "the token lives as long as the process";
  EXPECT_FALSE(state.child_pid().has_value());
  auto records = box.records();
  // Exactly one "stopped" record shows the second stop did nothing.
  EXPECT_EQ(std::ranges::count(records, "[INFO] local API sidecar stopped"), 1);
  EXPECT_FALSE(read_file(log_path).empty()) << "the sidecar's output goes to local-api.log";
  struct stat st {};
  ASSERT_EQ(::stat(log_path.c_str(), &st), 0);
  // The sidecar's log file is created readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The fixture starts a grandchild in its process group and, by the assertion message, ignores
// SIGTERM; stop must kill the whole group.
TEST(LocalApiSupervisor, StopKillsTheWholeGroupWithSigkillAndKeepsBothOutputStreams) {
  Sandbox box(kFixtures / "spawns-child.mjs");
  auto launch = box.launch();
  LocalApiState state;
  ASSERT_TRUE(start_local_api(state, launch).has_value());
  // The fixture reports 47001, so the state holds the port file's number and not the default.
  EXPECT_EQ(state.port(), 47001);
  const pid_t pid = *state.child_pid();
  // The fixture writes its grandchild's pid into the log directory; it must share the sidecar's
  // group.
  const pid_t grandchild = std::stoi(read_file(box.logs / "grandchild.pid"));
  EXPECT_EQ(::getpgid(grandchild), pid);

  stop_local_api(state, box.logs, launch.log);
  EXPECT_TRUE(process_gone(pid)) << "the sidecar ignores SIGTERM; only SIGKILL ends it, and it is reaped";
  // The grandchild is not the host's child and cannot be reaped here, so its death is polled for
  // up to about 2 seconds (200 × 10 ms).
  for (int i = 0; i < 200 && !process_dead(grandchild); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(process_dead(grandchild)) << "a process the sidecar started survived the stop";
  EXPECT_FALSE(fs::exists(box.logs / "sidecar.port"));

  // Both output streams land in the same log file.
  const std::string output = read_file(box.logs / "local-api.log");
  EXPECT_NE(output.find("fixture: stdout line"), std::string::npos);
  EXPECT_NE(output.find("fixture: stderr line"), std::string::npos);
}

// A port file left by an earlier run must not be taken; with no fresh file within port_wait, the
// start succeeds on DEFAULT_LOCAL_API_PORT with a warning and the child keeps running.
TEST(LocalApiSupervisor, ScriptThatNeverWritesItsPortGetsTheDefaultNotAStaleOne) {
  Sandbox box(kFixtures / "never-writes-port.mjs");
  std::ofstream(box.logs / "sidecar.port") << "12345\n";  // left by an earlier run
  auto launch = box.launch();
  LocalApiState state;
  ASSERT_TRUE(start_local_api(state, launch).has_value());
  EXPECT_EQ(state.port(), DEFAULT_LOCAL_API_PORT);
  EXPECT_EQ(box.records().back(), "[WARN] sidecar port file not found within timeout, using default");
  const pid_t pid = *state.child_pid();
  EXPECT_FALSE(process_gone(pid));
  stop_local_api(state, box.logs, launch.log);
  EXPECT_TRUE(process_gone(pid));
}

// A script that dies at once must fail the start with its exit status, well before port_wait ends,
// leaving no port and no recorded child, although the token step already ran.
TEST(LocalApiSupervisor, ScriptThatExitsAtOnceFailsTheStartAndLeavesNoPort) {
  Sandbox box(kFixtures / "exits-at-once.mjs");
  auto launch = box.launch();
  LocalApiState state;
  const auto began = std::chrono::steady_clock::now();
  auto started = start_local_api(state, launch);
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(started.error(), "Local API sidecar exited before reporting its port (exit status 3)");
  // Finishing sooner than port_wait shows the wait watched the child instead of sleeping out the
  // timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - began, launch.port_wait) << "the wait did not notice the exit";
  EXPECT_EQ(state.port().error(), "Port not yet assigned") << "the default port would reach a stranger";
  EXPECT_FALSE(state.child_pid().has_value());
  EXPECT_TRUE(state.token().has_value());
  EXPECT_NE(read_file(box.logs / "local-api.log").find("fixture: exiting at once"), std::string::npos);
  stop_local_api(state, box.logs, launch.log);
  // No child was recorded, so this stop logs nothing.
  EXPECT_EQ(std::ranges::count(box.records(), "[INFO] local API sidecar stopped"), 0);
}

// Each case breaks one input of an otherwise valid launch. None may record a child or a port, and
// only the case that fails at launch, after the token step, has a token.
TEST(LocalApiSupervisor, FailuresBeforeLaunchLeaveNothingRunning) {
  Sandbox box(kFixtures / "never-writes-port.mjs");
  const fs::path not_executable = box.root / "node-without-x";
  std::ofstream(not_executable) << "#!/bin/sh\n";
  ::chmod(not_executable.c_str(), 0644);

  struct Case {
    const char* name;
    std::function<void(SidecarLaunch&)> change;
    std::string error;
    bool token_generated;
  };
  const std::vector<Case> cases{
      {"no interpreter",
       [](SidecarLaunch& l) { l.node = NodeSearch{.node_bin_env = {}, .path_env = "", .fixed_candidates = {}}; },
       "Node.js executable not found. Install Node 18+ or set LOCAL_API_NODE_BIN", false},
      {"script missing",
       [&](SidecarLaunch& l) { l.resource_dir = box.root / "elsewhere"; },
       "Local API sidecar script missing at " + (box.root / "elsewhere" / "sidecar" / "local-api-server.mjs").string(),
       false},
      {"resource dir unresolved",
       [](SidecarLaunch& l) { l.resource_dir = std::unexpected(std::string("Failed to resolve app resource dir: x")); },
       "Failed to resolve app resource dir: x", false},
      {"log dir unresolved",
       [](SidecarLaunch& l) { l.log_dir = std::unexpected(std::string("Failed to resolve app log dir: y")); },
       "Failed to resolve app log dir: y", false},
      {"interpreter cannot run",
       [&](SidecarLaunch& l) { l.node.node_bin_env = not_executable.string(); },
       "Failed to launch local API: Permission denied", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto launch = box.launch();
    c.change(launch);
    LocalApiState state;
    auto started = start_local_api(state, launch);
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error(), c.error);
    EXPECT_EQ(state.port().error(), "Port not yet assigned");
    EXPECT_FALSE(state.child_pid().has_value());
    EXPECT_EQ(state.token().has_value(), c.token_generated);
    if (!c.token_generated) {
      EXPECT_EQ(state.token().error(), "Token not generated");
    }
  }
  // No case may have logged a started pid.
  for (const auto& r : box.records()) EXPECT_EQ(r.find("started pid="), std::string::npos) << r;
}

// The host launch takes every name from SUPPORTED_SECRET_KEYS in order, and an empty vault cache
// yields an empty secrets snapshot.
TEST(LocalApiSupervisor, HostLaunchScrubsEverySupportedSecretName) {
  VaultLocation location;
  location.service = "orvane-supervisor-test";
  SecretsCache empty_cache(location);
  auto launch = sidecar_launch_from_process(empty_cache);
  EXPECT_EQ(launch.secret_names.size(), SUPPORTED_SECRET_KEYS.size());
  EXPECT_EQ(launch.secret_names.front(), SUPPORTED_SECRET_KEYS.front());
  EXPECT_TRUE(launch.secrets().empty());
}
