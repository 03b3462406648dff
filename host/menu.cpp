/*
 * Builds the main window's GTK menu bar and handles its item ids. A MenuContext holding the
 * window, the view and the actions is attached to the bar with a destroy function, so it lives
 * exactly as long as the bar. Item callbacks capture a raw pointer to it. add_item moves each
 * callback into a heap std::function and frees it through the signal's destroy notify.
 * handle_menu_event turns ids into actions, and show_about_dialog builds a modal About box whose
 * links go through the shell opener.
 */
#include "host/menu.h"

#include <cstdio>
#include <string>

#include "host/app_config.h"
#include "host/desktop_log.h"
#include "host/shell_open.h"
#include "host/windows.h"

namespace orvane {
namespace {

struct MenuContext {
  GtkWindow* window;
  WebKitWebView* view;
  MenuActions actions;
};

// A key of 0 means no shortcut at all.
GtkWidget* add_item(GtkWidget* menu, const char* text, GtkAccelGroup* accel, guint key, GdkModifierType mods,
                    bool real_accelerator, std::function<void()> on_activate) {
  GtkWidget* item = gtk_menu_item_new_with_mnemonic(text);
  if (key != 0) {
    // A real accelerator binds the key in the window's accel group. Otherwise the shortcut is only
    // drawn on the label, so the key press still reaches the web view.
    if (real_accelerator) {
      gtk_widget_add_accelerator(item, "activate", accel, key, mods, GTK_ACCEL_VISIBLE);
    } else {
      // The child of a mnemonic menu item is a GtkAccelLabel, which is why the cast holds.
      GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), key, mods);
    }
  }
  // Freed by the destroy notify when the handler is disconnected, that is, when the item is
  // finalized.
  auto* callback = new std::function<void()>(std::move(on_activate));
  g_signal_connect_data(item, "activate", G_CALLBACK((+[](GtkMenuItem*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); })),
                        callback, [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
                        GConnectFlags(0));
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  return item;
}

void add_separator(GtkWidget* menu) { gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new()); }

GtkWidget* add_submenu(GtkWidget* bar, const char* title) {
  GtkWidget* top = gtk_menu_item_new_with_mnemonic(title);
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  return menu;
}

}  // namespace

void handle_menu_event(WindowShell& shell, std::string_view item_id) {
  if (item_id == "file.settings") {
    // A failure is written both to the desktop log and to stderr.
    if (auto opened = open_settings_window(shell); !opened) {
      std::string message = "settings menu failed: " + opened.error();
      append_desktop_log(LogLevel::Error, message);
      std::fprintf(stderr, "[webkitgtk] %s\n", message.c_str());
    }
  } else if (item_id == "help.github") {
    (void)open_in_shell(kSourceRepositoryUrl);
  }
}

void show_about_dialog(GtkWindow* parent) {
  GtkWidget* dialog = gtk_about_dialog_new();
  GtkAboutDialog* about = GTK_ABOUT_DIALOG(dialog);
  gtk_about_dialog_set_program_name(about, std::string(kProductName).c_str());
  gtk_about_dialog_set_version(about, std::string(kAppVersion).c_str());
  gtk_about_dialog_set_copyright(about, std::string(kAboutNotice).c_str());
  gtk_about_dialog_set_website(about, std::string(kProductWebOrigin).c_str());
  gtk_about_dialog_set_website_label(about, std::string(kAboutWebsiteLabel).c_str());
  gtk_about_dialog_set_logo_icon_name(about, kBundleId);
  gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  // Any response, including closing the window, destroys the dialog.
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  // Links in the dialog go through the same opener as everything else.
  g_signal_connect(dialog, "activate-link", G_CALLBACK((+[](GtkAboutDialog*, gchar* uri, gpointer) -> gboolean {
                     (void)open_in_shell(uri);
                     // Returning TRUE stops GTK's default link handling, so only open_in_shell
                     // runs.
                     return TRUE;
                   })),
                   nullptr);
  gtk_widget_show(dialog);
}

GtkWidget* build_menu_bar(GtkWindow* window, WebKitWebView* view, MenuActions actions) {
  GtkAccelGroup* accel = gtk_accel_group_new();
  // The window keeps its own reference to the group, so dropping ours leaves the group alive as
  // long as the window.
  gtk_window_add_accel_group(window, accel);
  g_object_unref(accel);
  auto* ctx = new MenuContext{window, view, std::move(actions)};
  GtkWidget* bar = gtk_menu_bar_new();
  // The context is deleted when the bar is finalized. The items live inside the bar's menus, so
  // their callbacks never outlive ctx.
  g_object_set_data_full(G_OBJECT(bar), "orvane-menu-context", ctx, [](gpointer p) { delete static_cast<MenuContext*>(p); });

  GtkWidget* file = add_submenu(bar, "_File");
  add_item(file, "_Settings...", accel, GDK_KEY_comma, GDK_CONTROL_MASK, true, [ctx] { ctx->actions.item("file.settings"); });
  add_separator(file);
  add_item(file, "_Quit", accel, GDK_KEY_q, GDK_CONTROL_MASK, true, [ctx] { ctx->actions.quit(); });

  GtkWidget* edit = add_submenu(bar, "_Edit");
  // Makes one closure per editing command. The command names are string constants, so capturing
  // the pointer is enough.
  auto editing = [ctx](const char* command) {
    return [ctx, command] { webkit_web_view_execute_editing_command(ctx->view, command); };
  };
  add_item(edit, "_Undo", accel, GDK_KEY_z, GDK_CONTROL_MASK, false, editing(WEBKIT_EDITING_COMMAND_UNDO));
  add_item(edit, "_Redo", accel, GDK_KEY_z, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK), false,
           editing(WEBKIT_EDITING_COMMAND_REDO));
  add_separator(edit);
  add_item(edit, "Cu_t", accel, GDK_KEY_x, GDK_CONTROL_MASK, false, editing(WEBKIT_EDITING_COMMAND_CUT));
  add_item(edit, "_Copy", accel, GDK_KEY_c, GDK_CONTROL_MASK, false, editing(WEBKIT_EDITING_COMMAND_COPY));
  add_item(edit, "_Paste", accel, GDK_KEY_v, GDK_CONTROL_MASK, false, editing(WEBKIT_EDITING_COMMAND_PASTE));
  add_item(edit, "Select _All", accel, GDK_KEY_a, GDK_CONTROL_MASK, false, editing(WEBKIT_EDITING_COMMAND_SELECT_ALL));

  GtkWidget* help = add_submenu(bar, "_Help");
  // With no key, neither an accelerator nor a label hint is added.
  add_item(help, "_About Orvane", accel, 0, GdkModifierType(0), false, [ctx] { show_about_dialog(ctx->window); });
  add_separator(help);
  add_item(help, "_GitHub Repository", accel, 0, GdkModifierType(0), false, [ctx] { ctx->actions.item("help.github"); });
  return bar;
}

}  // namespace orvane
