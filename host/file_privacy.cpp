#include "host/file_privacy.h"

#include <sys/stat.h>

namespace orvane {
namespace {
// Read by spawned children between fork and exec: a plain value, written once before any thread exists.
mode_t g_launch_umask = 022;
bool g_changed = false;
}  // namespace

void make_created_files_private() {
  const mode_t previous = ::umask(077);
  if (!g_changed) g_launch_umask = previous;
  g_changed = true;
}

mode_t launch_umask() {
  if (g_changed) return g_launch_umask;
  const mode_t current = ::umask(077);
  ::umask(current);
  return current;
}

}  // namespace orvane
