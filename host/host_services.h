// The commands' view of the real host: the secrets vault, the cache file, the sidecar state, the windows and
// the desktop opener. Window work is forwarded to the main thread.
#pragma once

#include "host/commands.h"
#include "host/state_registry.h"
#include "host/window_shell.h"

namespace orvane {

// Holds references only: the registry and the shell must outlive this object. Every method can be
// called from a worker thread, because window work is handed to the main thread.
class HostCommandServices final : public CommandServices {
 public:
  // The registry may still lack some states, such as the cache, when this is built; each method
  // checks for them itself.
  HostCommandServices(StateRegistry& states, WindowShell& shell) : states_(states), shell_(shell) {}

  std::expected<std::optional<std::string>, std::string> get_secret(std::string_view key) override;
  std::expected<void, std::string> set_secret(std::string_view key, std::string_view value) override;
  std::expected<void, std::string> delete_secret(std::string_view key) override;
  std::map<std::string, std::string> all_secrets() override;
  std::vector<std::string> supported_secret_keys() override;

  nlohmann::json read_cache(std::string_view key) override;
  std::expected<void, std::string> write_cache(std::string_view key, std::string_view json_text) override;
  void delete_cache(std::string_view key) override;

  std::expected<std::uint16_t, std::string> local_api_port() override;
  std::optional<std::uint16_t> known_local_api_port() override;
  std::expected<std::string, std::string> local_api_token() override;

  std::expected<void, std::string> open_in_shell(std::string_view target) override;
  std::expected<std::filesystem::path, std::string> logs_dir() override;
  std::expected<std::filesystem::path, std::string> sidecar_log_path() override;

  std::expected<void, std::string> open_settings_window() override;
  std::expected<void, std::string> close_settings_window() override;
  std::expected<void, std::string> open_live_channels_window(const std::optional<std::string>& base_url) override;
  std::expected<void, std::string> close_live_channels_window() override;
  std::expected<void, std::string> open_youtube_login_window() override;

  std::expected<std::string, std::string> fetch_polymarket(std::string_view path, std::string_view params) override;

 private:
  // Looked up on every call rather than cached, so states registered later are seen.
  StateRegistry& states_;
  // Used only on the main thread, inside run_on_main jobs.
  WindowShell& shell_;
};

}  // namespace orvane
