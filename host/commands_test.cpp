/*
 * Exercises the command dispatcher against a recording fake of its services: each test builds a
 * Dispatcher over RecordingServices, sends calls made of a window label, a command name and JSON
 * arguments, and compares the reply or error text. One test pins the command list to a stored JSON
 * snapshot. The call table checks window permissions, argument validation and results in one pass,
 * then inspects what reached the fake to show that refused calls stopped before it. The other
 * tests cover the port and token once known, the log-file commands, which commands go to the
 * worker, and holding sidecar-dependent calls until a StartupGate opens.
 */
#include "host/commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace orvane;
using nlohmann::json;

namespace {

// Records what the commands asked for; answers like the real stores would.
class RecordingServices final : public CommandServices {
 public:
  // Seeded with one secret, so the first reads, the listing and the deletion in the call table
  // have an entry to work on.
  std::map<std::string, std::string> secrets{{"GROQ_API_KEY", "gsk-1"}};
  std::map<std::string, json> cache{{"news", json{{"a", 1}}}};
  // Empty until a test assigns them. While empty, the port and token getters fail with the errors
  // the call table expects, and the runtime info reports a null port.
  std::optional<std::uint16_t> port;
  std::optional<std::string> token;
  // opened, window_calls and fetches record each request that reached the fake, in order, so tests
  // can check that refused calls never got here.
  std::vector<std::string> opened;
  std::vector<std::string> window_calls;
  std::vector<std::string> fetches;

  // A missing key is a success that carries no value; the call table expects it to come back as
  // JSON null.
  std::expected<std::optional<std::string>, std::string> get_secret(std::string_view key) override {
    auto it = secrets.find(std::string(key));
    return it == secrets.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::expected<void, std::string> set_secret(std::string_view key, std::string_view value) override {
    // A value made only of spaces, or an empty one, removes the key instead of storing it. The
    // call table relies on this: setting three spaces and the later delete together empty the
    // listing.
    if (value.find_first_not_of(' ') == std::string_view::npos) secrets.erase(std::string(key));
    else secrets[std::string(key)] = std::string(value);
    return {};
  }
  std::expected<void, std::string> delete_secret(std::string_view key) override {
    secrets.erase(std::string(key));
    return {};
  }
  std::map<std::string, std::string> all_secrets() override { return secrets; }
  std::vector<std::string> supported_secret_keys() override { return {"GROQ_API_KEY", "FRED_API_KEY"}; }
  // A missing entry reads as JSON null rather than as an error.
  json read_cache(std::string_view key) override {
    auto it = cache.find(std::string(key));
    return it == cache.end() ? json(nullptr) : it->second;
  }
  std::expected<void, std::string> write_cache(std::string_view key, std::string_view text) override {
    // Parses without exceptions: passing false makes a bad payload come back as a discarded value.
    // For example, "{" gives the parse error, while "5" is stored as the number 5.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::unexpected(std::string("Invalid cache payload JSON: parse error"));
    cache[std::string(key)] = value;
    return {};
  }
  void delete_cache(std::string_view key) override { cache.erase(std::string(key)); }
  std::expected<std::uint16_t, std::string> local_api_port() override {
    if (!port) return std::unexpected(std::string("Port not yet assigned"));
    return *port;
  }
  // Unlike local_api_port, an unknown port here is an empty optional, not an error.
  std::optional<std::uint16_t> known_local_api_port() override { return port; }
  std::expected<std::string, std::string> local_api_token() override {
    if (!token) return std::unexpected(std::string("Token not generated"));
    return *token;
  }
  std::expected<void, std::string> open_in_shell(std::string_view target) override {
    opened.emplace_back(target);
    return {};
  }
  std::expected<std::filesystem::path, std::string> logs_dir() override {
    return std::filesystem::temp_directory_path();
  }
  std::expected<std::filesystem::path, std::string> sidecar_log_path() override {
    // The process id in the name gives each running test process its own file.
    return std::filesystem::temp_directory_path() / ("orvane-cmd-test-" + std::to_string(::getpid()) + ".log");
  }
  std::expected<void, std::string> open_settings_window() override { return note("open settings"); }
  std::expected<void, std::string> close_settings_window() override { return note("close settings"); }
  std::expected<void, std::string> open_live_channels_window(const std::optional<std::string>& base) override {
    // Only "/" fails, so the table can check that a service error passes through unchanged; the
    // failing call never reaches note.
    if (base && *base == "/") return std::unexpected(std::string("Invalid base URL"));
    // An absent base is recorded as "<embedded>", which lets tests tell an omitted or null baseUrl
    // from a given one.
    return note("open live-channels " + base.value_or("<embedded>"));
  }
  std::expected<void, std::string> close_live_channels_window() override { return note("close live-channels"); }
  std::expected<void, std::string> open_youtube_login_window() override { return note("open youtube-login"); }
  std::expected<std::string, std::string> fetch_polymarket(std::string_view path, std::string_view params) override {
    fetches.push_back(std::string(path) + "?" + std::string(params));
    // Every accepted fetch returns this same text, and the dispatcher replies with it as a JSON
    // string, hence the escaped quotes in the expectations.
    return std::string("[{\"id\":\"1\"}]");
  }

 private:
  std::expected<void, std::string> note(std::string call) {
    window_calls.push_back(std::move(call));
    return {};
  }
};

// One row of the call table: the calling window's label, the command name, its JSON arguments and
// the expected outcome.
struct Call {
  const char* label;
  const char* name;
  json args;
  std::string expected;  // JSON text of the result, or "!" + the error text
};

// Folds a result into one string so successes and failures compare alike: a success gives its JSON
// text, a failure gives "!" followed by the error, e.g. "!Port not yet assigned".
std::string outcome(const CommandResult& r) { return r ? r->text : "!" + r.error(); }

}  // namespace

// Compares the command table with the JSON file named by ORVANE_COMMAND_TABLE_SNAPSHOT, then
// checks the number of commands.
TEST(Commands, TableMatchesTheReviewedSnapshot) {
  std::ifstream in(ORVANE_COMMAND_TABLE_SNAPSHOT);
  ASSERT_TRUE(in) << "missing " << ORVANE_COMMAND_TABLE_SNAPSHOT;
  std::stringstream text;
  text << in.rdbuf();
  // ordered_json keeps key order, so reordered fields also fail the comparison. The failure
  // message prints the current table ready to store in the snapshot file.
  EXPECT_EQ(nlohmann::ordered_json::parse(text.str()), command_table_json())
      << "the command table changed; review it and update host/command_table.json with:\n"
      << command_table_json().dump(2);
  EXPECT_EQ(command_table().size(), 20u);
}

TEST(Commands, CallsAndTheirExactResults) {
  const std::string W = "Command not allowed from window ";
  const std::string only_https = "!Only https:// URLs are allowed (http:// only for localhost)";
  // The port is null here because this fake has none assigned; the architecture comes from
  // build_arch_name.
  const std::string info = R"({"os":"linux","arch":")" + std::string(build_arch_name()) + R"(","local_api_port":null})";
  // The rows show the order of checks. The window check comes first: a youtube-login call with a
  // bad key, bad params or a refused path still gets the window error. Argument shape and types
  // come next, then command-specific checks (the supported-key list, the URL scheme, the allowed
  // fetch paths), and only then the service call. Command names and secret keys match
  // case-sensitively.
  const Call calls[] = {
      {"main", "get_secret", {{"key", "GROQ_API_KEY"}}, "\"gsk-1\""},
      {"settings", "get_secret", {{"key", "FRED_API_KEY"}}, "null"},
      {"main", "get_secret", {{"key", "groq_api_key"}}, "!Unsupported secret key: groq_api_key"},
      {"youtube-login", "get_secret", {{"key", "GROQ_API_KEY"}}, "!" + W + "'youtube-login'"},
      {"youtube-login", "get_secret", {{"key", "nope"}}, "!" + W + "'youtube-login'"},  // W before K
      {"main", "get_secret", json::object(), "!Invalid arguments for get_secret: missing required key \"key\""},
      {"main", "get_secret", {{"key", 5}}, "!Invalid arguments for get_secret: \"key\" must be a string, not number"},
      {"main", "get_secret", {{"key", nullptr}}, "!Invalid arguments for get_secret: \"key\" must be a string, not null"},
      {"main", "get_secret", json::array(), "!Invalid arguments for get_secret: expected an object of named arguments"},
      {"main", "set_secret", {{"key", "FRED_API_KEY"}, {"value", "fred"}}, "null"},
      {"main", "set_secret", {{"key", "FRED_API_KEY"}}, "!Invalid arguments for set_secret: missing required key \"value\""},
      {"main", "set_secret", {{"key", "NOPE"}, {"value", "x"}}, "!Unsupported secret key: NOPE"},
      {"main", "get_all_secrets", json::object(), R"({"FRED_API_KEY":"fred","GROQ_API_KEY":"gsk-1"})"},
      {"main", "set_secret", {{"key", "FRED_API_KEY"}, {"value", "   "}}, "null"},
      {"main", "delete_secret", {{"key", "GROQ_API_KEY"}}, "null"},
      {"main", "get_all_secrets", nullptr, "{}"},
      {"youtube-login", "get_all_secrets", json::object(), "!" + W + "'youtube-login'"},
      {"youtube-login", "list_supported_secret_keys", json::object(), R"(["GROQ_API_KEY","FRED_API_KEY"])"},
      {"main", "read_cache_entry", {{"key", "news"}}, R"({"a":1})"},
      {"main", "read_cache_entry", {{"key", "missing"}}, "null"},
      {"main", "write_cache_entry", {{"key", "k"}, {"value", "{"}}, "!Invalid cache payload JSON: parse error"},
      {"main", "write_cache_entry", {{"key", "k"}, {"value", "5"}}, "null"},
      {"main", "read_cache_entry", {{"key", "k"}}, "5"},
      {"main", "write_cache_entry", {{"key", "k"}, {"value", json{{"not", "text"}}}},
       "!Invalid arguments for write_cache_entry: \"value\" must be a string, not object"},
      {"main", "delete_cache_entry", {{"key", "k"}}, "null"},
      {"live-channels", "read_cache_entry", {{"key", "k"}}, "null"},
      {"youtube-login", "delete_cache_entry", {{"key", "news"}}, "!" + W + "'youtube-login'"},
      {"main", "get_local_api_port", json::object(), "!Port not yet assigned"},
      {"main", "get_local_api_token", json::object(), "!Token not generated"},
      {"youtube-login", "get_local_api_token", json::object(), "!" + W + "'youtube-login'"},
      {"youtube-login", "get_desktop_runtime_info", json::object(), info},
      {"main", "open_url", {{"url", "https://example.com/a"}}, "null"},
      {"main", "open_url", {{"url", "http://127.0.0.1:8080/"}}, "null"},
      {"main", "open_url", {{"url", "http://[::1]/"}}, only_https},
      {"main", "open_url", {{"url", "mailto:a@b.c"}}, only_https},
      {"main", "open_url", {{"url", "nope"}}, "!Invalid URL"},
      {"main", "open_settings_window_command", json::object(), "null"},
      {"youtube-login", "open_settings_window_command", json::object(), "!" + W + "'youtube-login'"},
      {"main", "close_settings_window", json::object(), "null"},
      {"main", "open_live_channels_window_command", json::object(), "null"},
      {"main", "open_live_channels_window_command", {{"baseUrl", nullptr}}, "null"},
      {"main", "open_live_channels_window_command", {{"baseUrl", "https://orvane.app"}}, "null"},
      {"main", "open_live_channels_window_command", {{"baseUrl", "/"}}, "!Invalid base URL"},
      {"main", "open_live_channels_window_command", {{"baseUrl", 7}},
       "!Invalid arguments for open_live_channels_window_command: \"baseUrl\" must be a string or null, not number"},
      {"settings", "close_live_channels_window", json::object(), "null"},
      {"main", "open_youtube_login", json::object(), "null"},
      {"main", "fetch_polymarket", {{"path", "///events"}, {"params", "limit=5"}}, R"("[{\"id\":\"1\"}]")"},
      {"main", "fetch_polymarket", {{"path", "eventsabc"}, {"params", ""}}, "!Invalid Polymarket path"},
      {"main", "fetch_polymarket", {{"path", "events"}, {"params", "a=1\r\nX: y"}},
       "!Invalid arguments for fetch_polymarket: \"params\" must not contain control characters (such as CR or LF)"},
      {"youtube-login", "fetch_polymarket", {{"path", "events"}, {"params", "\n"}}, "!" + W + "'youtube-login'"},
      {"main", "fetch_polymarket", {{"path", "users"}, {"params", ""}}, "!Invalid Polymarket path"},
      {"main", "fetch_polymarket", {{"path", "events/../admin"}, {"params", ""}}, "!Invalid Polymarket path"},
      {"youtube-login", "fetch_polymarket", {{"path", "users"}, {"params", ""}}, "!" + W + "'youtube-login'"},
      {"main", "fetch_polymarket", {{"path", "events"}}, "!Invalid arguments for fetch_polymarket: missing required key \"params\""},
      {"main", "get_secrets", json::object(), "!Unknown command: get_secrets"},
      {"main", "GET_SECRET", {{"key", "GROQ_API_KEY"}}, "!Unknown command: GET_SECRET"},
      {"main", "", json::object(), "!Unknown command: "},
  };
  // One fake serves every row in order, so later rows see the effects of earlier ones. The
  // FRED_API_KEY set, the spaces-only set that removes it again and the delete of the seeded key
  // leave the second listing as {}. The cache entry written as "5" reads back before it is
  // deleted.
  RecordingServices services;
  Dispatcher dispatcher(services, nullptr);
  for (const auto& c : calls)
    EXPECT_EQ(outcome(dispatcher.call(c.label, c.name, c.args)), c.expected) << c.label << " " << c.name << " " << c.args.dump();

  // Only the two accepted URLs reached open_in_shell; the refused ones stopped in the dispatcher.
  EXPECT_EQ(services.opened, (std::vector<std::string>{"https://example.com/a", "http://127.0.0.1:8080/"}));
  // The two "<embedded>" entries come from the call without baseUrl and the call with a null
  // baseUrl. The "/" call failed inside the fake before recording anything.
  EXPECT_EQ(services.window_calls,
            (std::vector<std::string>{"open settings", "close settings", "open live-channels <embedded>",
                                      "open live-channels <embedded>", "open live-channels https://orvane.app",
                                      "close live-channels", "open youtube-login"}));
  // Of all the fetch rows, only "///events" reached the service, passed through unchanged and
  // joined to its params with "?".
  EXPECT_EQ(services.fetches, (std::vector<std::string>{"///events?limit=5"}));
}

// Once a port and token exist, the port comes back as a JSON number, the token as a JSON string,
// and the runtime info carries the same port.
TEST(Commands, PortAndTokenOnceTheSidecarRuns) {
  RecordingServices services;
  services.port = 46123;
  services.token = std::string(64, 'a');
  Dispatcher dispatcher(services, nullptr);
  EXPECT_EQ(outcome(dispatcher.call("main", "get_local_api_port", {})), "46123");
  EXPECT_EQ(outcome(dispatcher.call("settings", "get_local_api_token", {})), "\"" + std::string(64, 'a') + "\"");
  EXPECT_EQ(outcome(dispatcher.call("main", "get_desktop_runtime_info", {})),
            R"({"os":"linux","arch":")" + std::string(build_arch_name()) + R"(","local_api_port":46123})");
}

// Both log commands open a path through the shell and return that path as a JSON string; the
// sidecar log file is created first if it is absent.
TEST(Commands, LogCommandsOpenThePathsTheyReturn) {
  RecordingServices services;
  Dispatcher dispatcher(services, nullptr);
  auto log_path = *services.sidecar_log_path();
  // Removed first so the test shows that the command itself creates the file.
  std::filesystem::remove(log_path);
  EXPECT_EQ(outcome(dispatcher.call("main", "open_sidecar_log_file", {})), json(log_path.string()).dump());
  EXPECT_TRUE(std::filesystem::exists(log_path));  // created when missing
  EXPECT_EQ(outcome(dispatcher.call("main", "open_logs_folder", {})), json(services.logs_dir()->string()).dump());
  EXPECT_EQ(services.opened, (std::vector<std::string>{log_path.string(), services.logs_dir()->string()}));
  std::filesystem::remove(log_path);
}

// With a worker, dispatch answers some commands at once and queues others; this worker only stores
// the jobs, so the test decides when they run. Trace: get_secret answers immediately. The valid
// fetch_polymarket and open_settings_window_command are queued. The fetch with a numeric path
// fails its argument check before queuing. That gives two replies and two jobs.
TEST(Commands, AsyncCommandsRunOnTheWorkerAndSyncOnesDoNot) {
  RecordingServices services;
  std::vector<std::function<void()>> queued;
  Dispatcher dispatcher(services, [&](std::function<void()> job) { queued.push_back(std::move(job)); });
  std::vector<std::string> replies;
  auto record = [&](CommandResult r) { replies.push_back(outcome(r)); };
  dispatcher.dispatch("main", "get_secret", {{"key", "GROQ_API_KEY"}}, record);
  dispatcher.dispatch("main", "fetch_polymarket", {{"path", "markets"}, {"params", "a=1"}}, record);
  dispatcher.dispatch("main", "open_settings_window_command", json::object(), record);
  dispatcher.dispatch("main", "fetch_polymarket", {{"path", 3}, {"params", ""}}, record);  // argument errors: at once
  EXPECT_EQ(replies.size(), 2u);
  EXPECT_EQ(queued.size(), 2u);
  EXPECT_TRUE(services.fetches.empty());
  for (auto& job : queued) job();
  // Replies appear in completion order: the two immediate ones first, then the queued fetch and
  // the settings window in queue order.
  EXPECT_EQ(replies, (std::vector<std::string>{"\"gsk-1\"",
                                               "!Invalid arguments for fetch_polymarket: \"path\" must be a string, not number",
                                               R"("[{\"id\":\"1\"}]")", "null"}));
}

// With a StartupGate attached, the port, token and runtime-info commands are held until the gate
// opens, while get_secret answers at once.
TEST(Commands, PortAndTokenWaitForTheSidecarStartOthersDoNot) {
  RecordingServices services;
  StartupGate gate;
  Dispatcher dispatcher(services, nullptr);
  dispatcher.hold_sidecar_commands_at(&gate);
  std::vector<std::string> replies;
  auto record = [&](CommandResult r) { replies.push_back(outcome(r)); };
  dispatcher.dispatch("main", "get_local_api_port", json::object(), record);
  dispatcher.dispatch("main", "get_secret", {{"key", "GROQ_API_KEY"}}, record);
  dispatcher.dispatch("settings", "get_local_api_token", json::object(), record);
  dispatcher.dispatch("main", "get_desktop_runtime_info", json::object(), record);
  EXPECT_EQ(replies, (std::vector<std::string>{"\"gsk-1\""}));
  // The start finished meanwhile: the held calls answer with what it left, in the order they came.
  services.port = 47001;
  services.token = std::string(64, 'b');
  // The held calls reply within open(), so all four replies are present on the next line, and they
  // read the port and token set just before.
  gate.open();
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(replies[1], "47001");
  EXPECT_EQ(replies[2], "\"" + std::string(64, 'b') + "\"");
  // The runtime info shows the port set before the gate opened, not the null it would have shown
  // when it was dispatched.
  EXPECT_NE(replies[3].find("\"local_api_port\":47001"), std::string::npos);
  // Once open, nothing waits.
  dispatcher.dispatch("main", "get_local_api_port", json::object(), record);
  EXPECT_EQ(replies.back(), "47001");
}
