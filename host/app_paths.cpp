#include "host/app_paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace orvane {
namespace {

std::string env_or_empty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// XDG says a relative base directory is invalid and must be ignored.
std::expected<std::filesystem::path, std::string> xdg_base(const std::string& value, const std::string& home,
                                                           const char* fallback_under_home) {
  if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  if (home.empty() || home.front() != '/') return std::unexpected(std::string("HOME is not set to an absolute path"));
  return std::filesystem::path(home) / fallback_under_home;
}

}  // namespace

PathEnv PathEnv::from_process() {
  return PathEnv{env_or_empty("HOME"), env_or_empty("XDG_DATA_HOME"), env_or_empty("XDG_STATE_HOME")};
}

std::expected<void, std::string> create_private_dirs(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (partial == partial.root_path()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(std::string(std::strerror(errno)));
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::unexpected(std::string(std::strerror(errno)));
  if (!S_ISDIR(st.st_mode)) return std::unexpected(std::string(std::strerror(ENOTDIR)));
  return {};
}

std::expected<std::filesystem::path, std::string> logs_dir_path(const PathEnv& env) {
  auto base = xdg_base(env.xdg_state_home, env.home, ".local/state");
  if (!base) return std::unexpected("Failed to resolve app log dir: " + base.error());
  auto dir = *base / kBundleId / "logs";
  if (auto made = create_private_dirs(dir); !made)
    return std::unexpected("Failed to create app log dir " + dir.string() + ": " + made.error());
  return dir;
}

std::expected<std::filesystem::path, std::string> data_dir_path(const PathEnv& env) {
  auto base = xdg_base(env.xdg_data_home, env.home, ".local/share");
  if (!base) return std::unexpected("Failed to resolve app data dir: " + base.error());
  auto dir = *base / kBundleId;
  if (auto made = create_private_dirs(dir); !made)
    return std::unexpected("Failed to create app data directory " + dir.string() + ": " + made.error());
  return dir;
}

std::expected<std::filesystem::path, std::string> resource_dir_path() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::unexpected("Failed to resolve app resource dir: " + ec.message());
  auto beside = exe.parent_path() / "resources";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  auto installed = exe.parent_path().parent_path() / "share" / "orvane";
  if (std::filesystem::is_directory(installed, ec)) return installed;
  return std::unexpected("Failed to resolve app resource dir: no resources beside " + exe.string());
}

}  // namespace orvane
