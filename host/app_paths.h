// Per-user directories of the application, resolved from the XDG base directories under the bundle id.
// The log and data directories are created (mode 0700: logs hold request addresses, the cache holds user
// data) every time they are resolved, so a directory removed while running comes back on the next write.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace orvane {

inline constexpr const char* kBundleId = "app.orvane.desktop";

// Environment the resolution reads; injectable so tests never touch the real home directory.
struct PathEnv {
  std::string home;             // $HOME
  std::string xdg_data_home;    // $XDG_DATA_HOME (may be empty)
  std::string xdg_state_home;   // $XDG_STATE_HOME (may be empty)
  static PathEnv from_process();
};

// "$XDG_STATE_HOME/app.orvane.desktop/logs" (default ~/.local/state): desktop.log, local-api.log, sidecar.port.
// Errors: "Failed to resolve app log dir: {}" or "Failed to create app log dir {}: {}".
std::expected<std::filesystem::path, std::string> logs_dir_path(const PathEnv& env = PathEnv::from_process());

// "$XDG_DATA_HOME/app.orvane.desktop" (default ~/.local/share): persistent-cache.json.
// Errors: "Failed to resolve app data dir: {}" or "Failed to create app data directory {}: {}".
std::expected<std::filesystem::path, std::string> data_dir_path(const PathEnv& env = PathEnv::from_process());

// The application's resources (the sidecar script, its data files, an optional bundled interpreter):
// "<executable dir>/resources" when it exists (a build tree), else "<executable dir>/../share/orvane" (an
// installed tree). Error: "Failed to resolve app resource dir: {}".
std::expected<std::filesystem::path, std::string> resource_dir_path();

// Creates `dir` and its missing parents with mode 0700; an existing directory is left as it is.
// Returns the OS error text on failure.
std::expected<void, std::string> create_private_dirs(const std::filesystem::path& dir);

}  // namespace orvane
