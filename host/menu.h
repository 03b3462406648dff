// The main window's menu bar: File ("Settings...", Quit), Edit (the standard editing items, acting on the
// window's web view) and Help ("About Orvane", "GitHub Repository").
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

#include "host/window_shell.h"

namespace orvane {

// The menu listener: "file.settings" opens the settings window (a failure is logged), "help.github" opens
// the source repository page; other ids do nothing.
void handle_menu_event(WindowShell& shell, std::string_view item_id);

struct MenuActions {
  std::function<void(std::string_view item_id)> item;  // handle_menu_event
  std::function<void()> quit;
};

// Ctrl+, and Ctrl+Q are real accelerators. The editing items only show their usual shortcuts: the web view
// handles those keys itself, so the page's own copy, paste and key handlers keep working.
GtkWidget* build_menu_bar(GtkWindow* window, WebKitWebView* view, MenuActions actions);

void show_about_dialog(GtkWindow* parent);

}  // namespace orvane
