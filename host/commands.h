// The IPC command surface: the one table of commands the interface may call (name, argument keys with their
// JSON types, checks, where it runs), and the dispatcher that reads arguments, makes the checks and runs the
// work. The table is data; host/command_table.json is its reviewed snapshot.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/startup_gate.h"

namespace orvane {

enum class ArgType { String, StringOrNull };
enum class Check { TrustedWindow, SecretKey, UrlPolicy, PolymarketPath, PolymarketParams };
enum class Runs { MainThread, Worker };

struct ArgSpec {
  std::string_view name;
  ArgType type;
  bool optional;  // a missing key reads as null
};

struct CommandSpec {
  std::string_view name;
  std::vector<ArgSpec> args;
  std::vector<Check> checks;  // in the order they are made, after the arguments are read
  Runs runs;
};

const std::vector<CommandSpec>& command_table();
const CommandSpec* find_command(std::string_view name);
nlohmann::ordered_json command_table_json();

// A successful result as JSON text (member order kept), or the one-line error text.
struct JsonText {
  std::string text;
  bool operator==(const JsonText&) const = default;
};
using CommandResult = std::expected<JsonText, std::string>;

// What the commands delegate to: the stores, the sidecar state, the windows and the desktop opener.
// Window functions are called from worker threads for the async commands; implementations forward them to
// the main thread.
class CommandServices {
 public:
  virtual ~CommandServices() = default;
  virtual std::expected<std::optional<std::string>, std::string> get_secret(std::string_view key) = 0;
  virtual std::expected<void, std::string> set_secret(std::string_view key, std::string_view value) = 0;
  virtual std::expected<void, std::string> delete_secret(std::string_view key) = 0;
  virtual std::map<std::string, std::string> all_secrets() = 0;
  virtual std::vector<std::string> supported_secret_keys() = 0;

  virtual nlohmann::json read_cache(std::string_view key) = 0;
  virtual std::expected<void, std::string> write_cache(std::string_view key, std::string_view json_text) = 0;
  virtual void delete_cache(std::string_view key) = 0;

  virtual std::expected<std::uint16_t, std::string> local_api_port() = 0;
  virtual std::optional<std::uint16_t> known_local_api_port() = 0;
  virtual std::expected<std::string, std::string> local_api_token() = 0;

  virtual std::expected<void, std::string> open_in_shell(std::string_view target) = 0;
  virtual std::expected<std::filesystem::path, std::string> logs_dir() = 0;
  virtual std::expected<std::filesystem::path, std::string> sidecar_log_path() = 0;

  virtual std::expected<void, std::string> open_settings_window() = 0;
  virtual std::expected<void, std::string> close_settings_window() = 0;
  virtual std::expected<void, std::string> open_live_channels_window(const std::optional<std::string>& base_url) = 0;
  virtual std::expected<void, std::string> close_live_channels_window() = 0;
  virtual std::expected<void, std::string> open_youtube_login_window() = 0;

  virtual std::expected<std::string, std::string> fetch_polymarket(std::string_view path, std::string_view params) = 0;
};

// The platform the host was built for, e.g. "linux" and "x86_64".
std::string_view build_os_name();
std::string_view build_arch_name();

class Dispatcher {
 public:
  using Reply = std::function<void(CommandResult)>;
  // Runs a job on a worker thread.
  using WorkerExecutor = std::function<void(std::function<void()>)>;

  Dispatcher(CommandServices& services, WorkerExecutor run_on_worker);

  // Selects the command by exact name, reads the arguments, makes the checks and runs it: main-thread commands
  // at once, the others on a worker. `reply` is called exactly once (from the worker for async commands).
  void dispatch(std::string_view window_label, std::string_view name, const nlohmann::json& args, Reply reply);

  // The same, run to completion on the calling thread (tests).
  CommandResult call(std::string_view window_label, std::string_view name, const nlohmann::json& args);

  // Commands that answer with the sidecar's port or token wait at `gate` until the sidecar's start has finished.
  void hold_sidecar_commands_at(StartupGate* gate) { sidecar_gate_ = gate; }

 private:
  CommandServices& services_;
  WorkerExecutor run_on_worker_;
  StartupGate* sidecar_gate_ = nullptr;
};

}  // namespace orvane
