/*
 * Defines the command table and the Dispatcher that carries it out. Each command has a CommandSpec
 * row in command_table (arguments, checks, thread) and a handler lambda in handlers() under the
 * same name. dispatch may first hold sidecar-dependent commands at a StartupGate. It then looks up
 * the spec and reads the arguments with read_args, and on the chosen thread runs every check in
 * order before calling the handler with CommandServices. The two tables must list the same names,
 * because the handler is fetched with at().
 */
#include "host/commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/app_config.h"
#include "host/polymarket_fetch.h"
#include "host/url_policy.h"

namespace orvane {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Short aliases keep each table row on one line.
constexpr ArgType S = ArgType::String;
constexpr Check W = Check::TrustedWindow;
constexpr Check K = Check::SecretKey;

// Argument values by key; null for an optional key that was missing or null.
using Args = std::map<std::string, std::optional<std::string>, std::less<>>;
using Handler = std::function<CommandResult(CommandServices&, const Args&)>;

// The text "null" reaches the page as JSON null after its JSON.parse.
CommandResult ok_null() { return JsonText{"null"}; }
CommandResult ok_json(const ordered_json& value) { return JsonText{value.dump()}; }
template <class T>
CommandResult from_void(const std::expected<void, T>& done) {
  if (!done) return std::unexpected(done.error());
  return ok_null();
}
// Dereferences without checking. It holds only for keys the spec declares as non-optional String,
// since read_args has already made sure those hold a string value.
const std::string& arg(const Args& args, std::string_view key) { return *args.find(key)->second; }

const std::map<std::string_view, Handler>& handlers() {
  // Built once, on first use; its keys have to match the names in command_table.
  static const std::map<std::string_view, Handler> table = {
      {"get_secret", [](CommandServices& s, const Args& a) -> CommandResult {
         auto value = s.get_secret(arg(a, "key"));
         if (!value) return std::unexpected(value.error());
         // A missing secret answers null, and a stored one answers a JSON string.
         return *value ? ok_json(**value) : ok_null();
       }},
      {"set_secret", [](CommandServices& s, const Args& a) { return from_void(s.set_secret(arg(a, "key"), arg(a, "value"))); }},
      {"delete_secret", [](CommandServices& s, const Args& a) { return from_void(s.delete_secret(arg(a, "key"))); }},
      {"get_all_secrets", [](CommandServices& s, const Args&) {
         ordered_json all = ordered_json::object();
         // std::map iterates in key order and ordered_json keeps insertion order, so the object
         // lists the secrets sorted by name.
         for (const auto& [name, value] : s.all_secrets()) all[name] = value;
         return ok_json(all);
       }},
      {"list_supported_secret_keys", [](CommandServices& s, const Args&) { return ok_json(s.supported_secret_keys()); }},
      {"read_cache_entry", [](CommandServices& s, const Args& a) { return CommandResult(JsonText{s.read_cache(arg(a, "key")).dump()}); }},
      {"write_cache_entry", [](CommandServices& s, const Args& a) { return from_void(s.write_cache(arg(a, "key"), arg(a, "value"))); }},
      {"delete_cache_entry", [](CommandServices& s, const Args& a) {
         // delete_cache reports nothing, so this command always answers null.
         s.delete_cache(arg(a, "key"));
         return ok_null();
       }},
      {"get_local_api_port", [](CommandServices& s, const Args&) -> CommandResult {
         auto port = s.local_api_port();
         if (!port) return std::unexpected(port.error());
         return ok_json(*port);
       }},
      {"get_local_api_token", [](CommandServices& s, const Args&) -> CommandResult {
         auto token = s.local_api_token();
         if (!token) return std::unexpected(token.error());
         return ok_json(*token);
       }},
      {"get_desktop_runtime_info", [](CommandServices& s, const Args&) {
         ordered_json info = ordered_json::object();
         info["os"] = build_os_name();
         info["arch"] = build_arch_name();
         auto port = s.known_local_api_port();
         // Unlike get_local_api_port, an unknown port becomes null here rather than an error.
         info["local_api_port"] = port ? ordered_json(*port) : ordered_json(nullptr);
         return ok_json(info);
       }},
      {"open_url", [](CommandServices& s, const Args& a) -> CommandResult {
         // The UrlPolicy check throws its normalised address away, so the handler computes it
         // again to get the address that is opened.
         auto url = check_open_url(arg(a, "url"));  // already passed as a check; normalised here
         if (!url) return std::unexpected(url.error());
         return from_void(s.open_in_shell(*url));
       }},
      {"open_logs_folder", [](CommandServices& s, const Args&) -> CommandResult {
         auto dir = s.logs_dir();
         if (!dir) return std::unexpected(dir.error());
         // The folder is opened before its path is returned, and a failed open fails the whole
         // command.
         if (auto opened = s.open_in_shell(dir->string()); !opened) return std::unexpected(opened.error());
         return ok_json(dir->string());
       }},
      {"open_sidecar_log_file", [](CommandServices& s, const Args&) -> CommandResult {
         auto path = s.sidecar_log_path();
         if (!path) return std::unexpected(path.error());
         // O_CREAT with O_APPEND makes sure the file exists, mode 0600 and not truncated, so the
         // opener has a file to show; the descriptor is closed at once.
         int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
         if (fd < 0) return std::unexpected("Failed to create sidecar log " + path->string() + ": " + std::strerror(errno));
         ::close(fd);
         if (auto opened = s.open_in_shell(path->string()); !opened) return std::unexpected(opened.error());
         return ok_json(path->string());
       }},
      {"open_settings_window_command", [](CommandServices& s, const Args&) { return from_void(s.open_settings_window()); }},
      {"close_settings_window", [](CommandServices& s, const Args&) { return from_void(s.close_settings_window()); }},
      {"open_live_channels_window_command", [](CommandServices& s, const Args& a) {
         // baseUrl is optional, and read_args always stores it (as nullopt when absent), so find
         // never returns end here.
         return from_void(s.open_live_channels_window(a.find("baseUrl")->second));
       }},
      {"close_live_channels_window", [](CommandServices& s, const Args&) { return from_void(s.close_live_channels_window()); }},
      {"open_youtube_login", [](CommandServices& s, const Args&) { return from_void(s.open_youtube_login_window()); }},
      {"fetch_polymarket", [](CommandServices& s, const Args& a) -> CommandResult {
         // By this point the path and params have passed the PolymarketPath and PolymarketParams
         // checks, and the body goes back as a JSON string.
         auto body = s.fetch_polymarket(arg(a, "path"), arg(a, "params"));
         if (!body) return std::unexpected(body.error());
         return ok_json(*body);
       }},
  };
  return table;
}

// Used both in argument error texts and in command_table_json.
std::string_view type_name(ArgType type) { return type == ArgType::String ? "string" : "string or null"; }
// These names appear in the JSON snapshot; the empty string after the switch is reached only by a
// value outside the listed enumerators.
std::string_view check_name(Check check) {
  switch (check) {
    case Check::TrustedWindow: return "trusted-window";
    case Check::SecretKey: return "secret-key";
    case Check::UrlPolicy: return "url-policy";
    case Check::PolymarketPath: return "polymarket-path";
    case Check::PolymarketParams: return "polymarket-params";
  }
  return "";
}

// Reads the declared arguments; a missing one or a wrong JSON type fails before anything runs.
std::expected<Args, std::string> read_args(const CommandSpec& spec, const json& given) {
  // For example, "Invalid arguments for set_secret: ".
  const std::string prefix = "Invalid arguments for " + std::string(spec.name) + ": ";
  // A null argument value is read like an empty object, so only commands whose keys are all
  // optional get past it.
  if (!given.is_object() && !given.is_null()) return std::unexpected(prefix + "expected an object of named arguments");
  Args args;
  // Only declared keys are walked, so extra keys in the object are ignored. For example,
  // set_secret given {"key":"a"} fails with missing required key "value".
  for (const auto& want : spec.args) {
    const std::string key(want.name);
    const bool present = given.is_object() && given.contains(key);
    if (!present) {
      if (!want.optional) return std::unexpected(prefix + "missing required key \"" + key + "\"");
      args.emplace(key, std::nullopt);
      continue;
    }
    const json& value = given.at(key);
    if (value.is_string()) {
      args.emplace(key, value.get<std::string>());
    } else if (value.is_null() && want.type == ArgType::StringOrNull) {
      args.emplace(key, std::nullopt);
    } else {
      return std::unexpected(prefix + "\"" + key + "\" must be a " + std::string(type_name(want.type)) + ", not " +
                             value.type_name());
    }
  }
  return args;
}

std::expected<void, std::string> run_check(Check check, std::string_view label, const Args& args,
                                           CommandServices& services) {
  switch (check) {
    case Check::TrustedWindow:
      // The label comes from the bridge's Route, never from the message body.
      if (!is_trusted_window_label(label)) return std::unexpected("Command not allowed from window '" + std::string(label) + "'");
      return {};
    case Check::SecretKey: {
      const auto& key = arg(args, "key");
      // The supported list is fetched on every check, and the key must match one entry exactly.
      auto names = services.supported_secret_keys();
      if (std::find(names.begin(), names.end(), key) == names.end()) return std::unexpected("Unsupported secret key: " + key);
      return {};
    }
    case Check::UrlPolicy: {
      // Only pass or fail counts here; the open_url handler normalises again.
      auto url = check_open_url(arg(args, "url"));
      if (!url) return std::unexpected(url.error());
      return {};
    }
    case Check::PolymarketPath:
      if (!polymarket_request_path(arg(args, "path"))) return std::unexpected(std::string("Invalid Polymarket path"));
      return {};
    case Check::PolymarketParams:
      // A present optional holds the refusal text, which becomes the command's error.
      if (auto refused = polymarket_params_error(arg(args, "params"))) return std::unexpected(std::move(*refused));
      return {};
  }
  return {};
}

}  // namespace

const std::vector<CommandSpec>& command_table() {
  // Row order decides both the order of command_table_json and which row find_command meets first.
  // Worker rows are the ones that open windows or fetch from Polymarket.
  static const std::vector<CommandSpec> table = {
      {"get_secret", {{"key", S, false}}, {W, K}, Runs::MainThread},
      {"set_secret", {{"key", S, false}, {"value", S, false}}, {W, K}, Runs::MainThread},
      {"delete_secret", {{"key", S, false}}, {W, K}, Runs::MainThread},
      {"get_all_secrets", {}, {W}, Runs::MainThread},
      {"list_supported_secret_keys", {}, {}, Runs::MainThread},
      {"read_cache_entry", {{"key", S, false}}, {W}, Runs::MainThread},
      {"write_cache_entry", {{"key", S, false}, {"value", S, false}}, {W}, Runs::MainThread},
      {"delete_cache_entry", {{"key", S, false}}, {W}, Runs::MainThread},
      {"get_local_api_port", {}, {W}, Runs::MainThread},
      {"get_local_api_token", {}, {W}, Runs::MainThread},
      {"get_desktop_runtime_info", {}, {}, Runs::MainThread},
      {"open_url", {{"url", S, false}}, {Check::UrlPolicy}, Runs::MainThread},
      {"open_logs_folder", {}, {}, Runs::MainThread},
      {"open_sidecar_log_file", {}, {}, Runs::MainThread},
      {"open_settings_window_command", {}, {W}, Runs::Worker},
      {"close_settings_window", {}, {W}, Runs::MainThread},
      {"open_live_channels_window_command", {{"baseUrl", ArgType::StringOrNull, true}}, {W}, Runs::Worker},
      {"close_live_channels_window", {}, {W}, Runs::MainThread},
      {"open_youtube_login", {}, {W}, Runs::Worker},
      {"fetch_polymarket", {{"path", S, false}, {"params", S, false}}, {W, Check::PolymarketPath, Check::PolymarketParams},
       Runs::Worker},
  };
  return table;
}

// A linear, exact, case-sensitive search; an unknown name gives null, which dispatch reports as
// "Unknown command".
const CommandSpec* find_command(std::string_view name) {
  for (const auto& spec : command_table())
    if (spec.name == name) return &spec;
  return nullptr;
}

// Every command becomes an object with keys in the fixed order name, args, checks, runs, so the
// output can be compared as text with the snapshot.
nlohmann::ordered_json command_table_json() {
  ordered_json out = ordered_json::array();
  for (const auto& spec : command_table()) {
    ordered_json args = ordered_json::array();
    for (const auto& a : spec.args)
      args.push_back({{"name", a.name}, {"type", type_name(a.type)}, {"optional", a.optional}});
    ordered_json checks = ordered_json::array();
    for (auto c : spec.checks) checks.push_back(check_name(c));
    out.push_back({{"name", spec.name}, {"args", args}, {"checks", checks},
                   {"runs", spec.runs == Runs::MainThread ? "main-thread" : "worker"}});
  }
  return out;
}

// Decided by the compile target's macros, not by the system the host runs on.
std::string_view build_os_name() {
#if defined(__linux__)
  return "linux";
#else
  return "unknown";
#endif
}

std::string_view build_arch_name() {
#if defined(__x86_64__)
  return "x86_64";
#elif defined(__aarch64__)
  return "aarch64";
#elif defined(__i386__)
  return "x86";
#elif defined(__arm__)
  return "arm";
#elif defined(__riscv) && __riscv_xlen == 64
  return "riscv64";
#elif defined(__powerpc64__)
  return "powerpc64";
#elif defined(__s390x__)
  return "s390x";
#else
  return "unknown";
#endif
}

// run_on_worker may be empty, and then worker commands run inline as well.
Dispatcher::Dispatcher(CommandServices& services, WorkerExecutor run_on_worker)
    : services_(services), run_on_worker_(std::move(run_on_worker)) {}

// These three answer with the sidecar's port or token, which are settled only once its start has
// finished.
static bool answers_with_sidecar_state(std::string_view name) {
  return name == "get_local_api_port" || name == "get_local_api_token" || name == "get_desktop_runtime_info";
}

void Dispatcher::dispatch(std::string_view window_label, std::string_view name, const json& given, Reply reply) {
  const CommandSpec* spec = find_command(name);
  if (!spec) return reply(std::unexpected("Unknown command: " + std::string(name)));
  // While a gate is set and closed, the request is parked. Label, name and args are copied because
  // the caller's string_views and JSON need not live until the gate opens. The re-entered dispatch
  // then finds the gate open, so argument errors for these commands come only after that.
  if (sidecar_gate_ && !sidecar_gate_->is_open() && answers_with_sidecar_state(spec->name)) {
    sidecar_gate_->when_open([this, label = std::string(window_label), name = std::string(spec->name), given, reply = std::move(reply)]() mutable {
      dispatch(label, name, given, std::move(reply));
    });
    return;
  }
  auto args = read_args(*spec, given);
  if (!args) return reply(std::unexpected(args.error()));
  // spec points into the static table and stays valid; the label is copied into a string because
  // the work can outlive the caller on a worker.
  auto work = [this, spec, label = std::string(window_label), args = std::move(*args), reply = std::move(reply)]() {
    // No state is touched before every check has passed.
    for (Check check : spec->checks)
      if (auto passed = run_check(check, label, args, services_); !passed) return reply(std::unexpected(passed.error()));
    reply(handlers().at(spec->name)(services_, args));
  };
  // Worker commands with no executor run inline on the calling thread.
  if (spec->runs == Runs::Worker && run_on_worker_) run_on_worker_(std::move(work));
  else work();
}

CommandResult Dispatcher::call(std::string_view window_label, std::string_view name, const json& args) {
  CommandResult result = std::unexpected(std::string("no reply"));
  // A temporary dispatcher with no executor and no gate runs every command inline, so the reply
  // lands before dispatch returns. The "no reply" value would survive only if the reply were never
  // called.
  Dispatcher inline_dispatcher(services_, nullptr);
  inline_dispatcher.dispatch(window_label, name, args, [&](CommandResult r) { result = std::move(r); });
  return result;
}

}  // namespace orvane
