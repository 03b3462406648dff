#include "host/shell_open.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>

#include "host/file_privacy.h"

namespace orvane {

std::string shell_opener_program() {
  if (const char* program = std::getenv("ORVANE_OPENER"); program && *program) return program;
  return "xdg-open";
}

std::expected<void, std::string> open_in_shell(std::string_view target) {
  std::string program = shell_opener_program();
  std::string argument(target);
  gchar* argv[] = {program.data(), argument.data(), nullptr};
  GError* error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts the opener through an intermediate child that it reaps at
  // once, so the opener is re-parented and never left as a zombie of this process.
  // The browser or file manager it starts is the user's, not ours: it gets the umask Orvane was started with.
  mode_t user_umask = launch_umask();
  gboolean started = g_spawn_async(nullptr, argv, nullptr,
                                   static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL),
                                   +[](gpointer mask) { ::umask(*static_cast<mode_t*>(mask)); }, &user_umask, nullptr,
                                   &error);
  if (!started) {
    std::string message = "Failed to open " + argument + ": " + (error ? error->message : "unknown error");
    g_clear_error(&error);
    return std::unexpected(message);
  }
  return {};
}

std::expected<void, std::string> open_path_in_shell(const std::filesystem::path& path) {
  gchar* text = g_utf8_make_valid(path.c_str(), -1);
  auto result = open_in_shell(text);
  g_free(text);
  return result;
}

}  // namespace orvane
