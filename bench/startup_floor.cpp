// The floor of the start-up benchmark: a bare GTK window with one WebKitGTK web view loading a near-empty page
// (one character, so there is a first contentful paint to time). Prints the page's navigation start and first
// paint as Unix epoch milliseconds, then keeps running until killed.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

namespace {

constexpr const char* kFirstPaintScript = R"JS(
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return [performance.timeOrigin, performance.timeOrigin + (paint ? paint.startTime : performance.now())];
)JS";

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  webkit_web_view_call_async_javascript_function(
      view, kFirstPaintScript, -1, nullptr, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer) {
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (!value) return;
        JSCValue* origin = jsc_value_object_get_property_at_index(value, 0);
        JSCValue* paint = jsc_value_object_get_property_at_index(value, 1);
        std::printf("navigation-start-epoch-ms %.3f first-paint-epoch-ms %.3f\n", jsc_value_to_double(origin),
                    jsc_value_to_double(paint));
        g_object_unref(origin);
        g_object_unref(paint);
        std::fflush(stdout);
        g_object_unref(value);
      },
      nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><title>floor</title>.", "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
