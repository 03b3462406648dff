// Everything the application writes (desktop log, cache file, sidecar files, and what WebKit keeps in the data
// and cache directories: local storage, IndexedDB, the HSTS store, caches) is private to the user. Set once at
// process start, before any thread or file exists.
#pragma once

#include <sys/types.h>

namespace orvane {

// Sets the process umask to 077, remembering the one the process was started with.
void make_created_files_private();

// The umask the process was started with: programs opened for the user (the browser, the file manager) get it
// back, so their own files are not made private by us.
mode_t launch_umask();

}  // namespace orvane
