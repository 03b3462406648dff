// A line-based JSON control socket for the real-window tests, enabled only when "ORVANE_TEST_CONTROL" names a
// socket path (created mode 0600). It reports the windows, runs a script in a window's page, presses the
// close button, triggers menu items and quits, so tests drive the real host without a window manager.
//   {"id":1,"op":"windows"} | {"id":2,"op":"eval","label":"main","script":"return document.title"}
//   {"id":3,"op":"close","label":"main"} | {"id":4,"op":"menu","item":"file.settings"} | {"id":5,"op":"quit"}
//   {"id":6,"op":"focus","label":"main"}
// Every request gets one line back: {"id":1,"ok":true,"value":...} or {"id":1,"ok":false,"error":"..."}.
#pragma once

namespace orvane {

class Application;

// Starts listening when the variable is set; a no-op otherwise.
void start_test_control(Application& app);

}  // namespace orvane
