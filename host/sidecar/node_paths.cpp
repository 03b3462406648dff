// Locating the script's interpreter and resource root, and the paths handed to the sidecar.
#include <cstdlib>

#include "host/app_paths.h"
#include "host/sidecar/local_api.h"
#include "host/sidecar/utf8_lossy.h"

namespace orvane {
namespace fs = std::filesystem;

namespace {
// Any filesystem error, such as permission denied, yields false through the error code instead of
// throwing.
bool is_existing_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);  // follows symbolic links
}
}  // namespace

std::vector<fs::path> NodeSearch::default_node_locations() {
  return {"/opt/homebrew/bin/node", "/usr/local/bin/node", "/usr/bin/node", "/opt/local/bin/node"};
}

NodeSearch NodeSearch::from_process() {
  NodeSearch search;
  if (const char* bin = std::getenv("LOCAL_API_NODE_BIN")) search.node_bin_env = bin;
  if (const char* path = std::getenv("PATH")) search.path_env = path;
  return search;
}

// The first absolute regular file wins, tried in this order: LOCAL_API_NODE_BIN, the interpreter
// shipped under resource_dir/sidecar/node/node, each PATH entry left to right, then the fixed
// candidates. For example, PATH ":rel:/usr/bin" skips "" and "rel" and tries /usr/bin/node.
std::optional<fs::path> find_node_interpreter(const NodeSearch& search, const std::optional<fs::path>& resource_dir,
                                              const DesktopLogSink& log) {
  if (search.node_bin_env) {
    const fs::path bin(*search.node_bin_env);
    // A relative value would run whatever sits in the current directory.
    if (bin.is_absolute() && is_existing_file(bin)) return bin;
    // The warning is written for a relative value as well, and the search then continues instead
    // of failing.
    if (log) log(LogLevel::Warn, "LOCAL_API_NODE_BIN is set but not a valid file: " + *search.node_bin_env);
  }
  if (resource_dir && resource_dir->is_absolute()) {
    auto shipped = *resource_dir / "sidecar" / "node" / "node";
    if (is_existing_file(shipped)) return shipped;
  }
  std::string_view rest = search.path_env;
  while (true) {
    const auto colon = rest.find(':');
    const fs::path dir(std::string(rest.substr(0, colon)));
    if (dir.is_absolute() && is_existing_file(dir / "node")) return dir / "node";  // "" and relative entries skipped
    // npos means the last entry has just been tried; an empty PATH still makes one pass with an
    // empty entry, which is skipped.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  for (const auto& candidate : search.fixed_candidates)
    if (candidate.is_absolute() && is_existing_file(candidate)) return candidate;
  return std::nullopt;
}

// "_up_" is chosen only when the root lacks "api" and "_up_" has it; when both hold one, the root
// wins. Errors while checking count as absent.
fs::path resource_root_for(const fs::path& resource_dir) {
  std::error_code ec;
  if (!fs::exists(resource_dir / "api", ec) && fs::exists(resource_dir / "_up_" / "api", ec))
    return resource_dir / "_up_";
  return resource_dir;
}

std::string sanitize_path_for_node(const fs::path& path) {
  std::string text = utf8_lossy(path.native());
  static constexpr std::string_view kUncPrefix = R"(\\?\UNC\)";
  static constexpr std::string_view kExtendedPrefix = R"(\\?\)";
  // The UNC prefix is tested first because it also begins with the shorter extended prefix;
  // "\\?\UNC\server\share" keeps two leading backslashes and becomes "\\server\share".
  if (text.starts_with(kUncPrefix)) return R"(\\)" + text.substr(kUncPrefix.size());
  if (text.starts_with(kExtendedPrefix)) return text.substr(kExtendedPrefix.size());
  return text;
}

std::expected<fs::path, std::string> sidecar_log_path(const std::expected<fs::path, std::string>& log_dir) {
  if (!log_dir) return std::unexpected(log_dir.error());
  return *log_dir / "local-api.log";
}

std::expected<fs::path, std::string> sidecar_log_path() { return sidecar_log_path(logs_dir_path()); }

}  // namespace orvane
