/*
 * Implements the command services on top of the shared state registry and the window shell. Each
 * store method fetches its object with try_get and turns a null result into an error, an empty
 * value or a no-op, depending on the method. Window methods run on the GTK main thread through
 * run_on_main and block the caller until that work returns. Shell opening, log paths and the
 * Polymarket fetch pass straight through to the free functions of the same names.
 */
#include "host/host_services.h"

#include "host/app_paths.h"
#include "host/main_thread.h"
#include "host/polymarket_fetch.h"
#include "host/shell_open.h"
#include "host/sidecar/local_api.h"
#include "host/stores/persistent_cache.h"
#include "host/stores/secrets_vault.h"
#include "host/windows.h"

namespace orvane {
namespace {
using WindowResult = std::expected<void, std::string>;
}

std::expected<std::optional<std::string>, std::string> HostCommandServices::get_secret(std::string_view key) {
  // A null result from try_get is reported as "Lock poisoned". Otherwise the vault's own answer
  // passes through unchanged.
  auto secrets = states_.try_get<SecretsCache>();
  if (!secrets) return std::unexpected(std::string("Lock poisoned"));
  return secrets->get(key);
}

std::expected<void, std::string> HostCommandServices::set_secret(std::string_view key, std::string_view value) {
  auto secrets = states_.try_get<SecretsCache>();
  if (!secrets) return std::unexpected(std::string("Lock poisoned"));
  return secrets->set(key, value);
}

std::expected<void, std::string> HostCommandServices::delete_secret(std::string_view key) {
  auto secrets = states_.try_get<SecretsCache>();
  if (!secrets) return std::unexpected(std::string("Lock poisoned"));
  return secrets->remove(key);
}

// A failed lookup yields an empty map, which looks the same as having no secrets. Copying the
// snapshot into std::map orders it by key.
std::map<std::string, std::string> HostCommandServices::all_secrets() {
  auto secrets = states_.try_get<SecretsCache>();
  if (!secrets) return {};
  auto snapshot = secrets->snapshot();
  return {snapshot.begin(), snapshot.end()};
}

// A fresh copy of the fixed list of keys the vault accepts.
std::vector<std::string> HostCommandServices::supported_secret_keys() {
  return {SUPPORTED_SECRET_KEYS.begin(), SUPPORTED_SECRET_KEYS.end()};
}

// Before the start-up hook registers the cache, every read answers JSON null.
nlohmann::json HostCommandServices::read_cache(std::string_view key) {
  auto cache = states_.try_get<PersistentCache>();
  return cache ? cache->read(key) : nlohmann::json(nullptr);
}

// Unlike a read, a write before the cache exists is an error, so the caller learns that the value
// was not kept.
std::expected<void, std::string> HostCommandServices::write_cache(std::string_view key, std::string_view json_text) {
  auto cache = states_.try_get<PersistentCache>();
  if (!cache) return std::unexpected(std::string("Persistent cache is not loaded yet"));
  return cache->write(key, json_text);
}

// Deleting from a cache that is not registered silently does nothing.
void HostCommandServices::delete_cache(std::string_view key) {
  if (auto cache = states_.try_get<PersistentCache>()) cache->remove(key);
}

// A missing sidecar state is an error here, while known_local_api_port reports the same case as an
// empty optional.
std::expected<std::uint16_t, std::string> HostCommandServices::local_api_port() {
  auto api = states_.try_get<LocalApiState>();
  if (!api) return std::unexpected(std::string("Port not yet assigned"));
  return api->port();
}

std::optional<std::uint16_t> HostCommandServices::known_local_api_port() {
  auto api = states_.try_get<LocalApiState>();
  return api ? api->known_port() : std::nullopt;
}

std::expected<std::string, std::string> HostCommandServices::local_api_token() {
  auto api = states_.try_get<LocalApiState>();
  if (!api) return std::unexpected(std::string("Token not generated"));
  return api->token();
}

std::expected<void, std::string> HostCommandServices::open_in_shell(std::string_view target) {
  // The namespace qualifier is needed because, inside this class, the unqualified name would find
  // this member and recurse.
  return orvane::open_in_shell(target);
}

std::expected<std::filesystem::path, std::string> HostCommandServices::logs_dir() { return logs_dir_path(); }

std::expected<std::filesystem::path, std::string> HostCommandServices::sidecar_log_path() {
  return orvane::sidecar_log_path();
}

std::expected<void, std::string> HostCommandServices::open_settings_window() {
  // T is given explicitly because a lambda is not a std::function, so run_on_main cannot deduce
  // it. Capturing this is sound because the caller waits until the work has run.
  return run_on_main<WindowResult>([this] { return orvane::open_settings_window(shell_); });
}

std::expected<void, std::string> HostCommandServices::close_settings_window() {
  return run_on_main<WindowResult>([this] { return orvane::close_settings_window(shell_); });
}

std::expected<void, std::string> HostCommandServices::open_live_channels_window(const std::optional<std::string>& base_url) {
  // base_url is captured by copy into the job that runs on the main thread.
  return run_on_main<WindowResult>([this, base_url] { return orvane::open_live_channels_window(shell_, base_url); });
}

std::expected<void, std::string> HostCommandServices::close_live_channels_window() {
  return run_on_main<WindowResult>([this] { return orvane::close_live_channels_window(shell_); });
}

std::expected<void, std::string> HostCommandServices::open_youtube_login_window() {
  return run_on_main<WindowResult>([this] { return orvane::open_youtube_login_window(shell_); });
}

std::expected<std::string, std::string> HostCommandServices::fetch_polymarket(std::string_view path, std::string_view params) {
  return orvane::fetch_polymarket(path, params);
}

}  // namespace orvane
