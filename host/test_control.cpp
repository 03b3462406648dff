/*
 * Serves the test control socket. start_test_control listens on a Unix socket named by the
 * environment, and each accepted client gets a Connection that read_next feeds line by line into
 * handle. handle parses one JSON request, dispatches on "op" to the window shell, and writes one
 * JSON line back through send. "eval" replies later, from WebKit's completion callback. Replies
 * echo the request's id, so a client can match an eval answer that arrives after replies to later
 * requests.
 */
#include "host/test_control.h"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "host/app.h"
#include "host/menu.h"

namespace orvane {
namespace {

using nlohmann::json;

// One per accepted client; it holds a socket reference taken at accept time, and input wraps the
// socket's input stream for line reads.
struct Connection {
  Application* app;
  GSocketConnection* socket;
  GDataInputStream* input;
  GOutputStream* output;
};

// Writes the whole line synchronously and ignores errors, so a peer that has gone away simply
// loses its reply.
void send(Connection* conn, const json& reply) {
  std::string line = reply.dump() + "\n";
  g_output_stream_write_all(conn->output, line.data(), line.size(), nullptr, nullptr, nullptr);
}

// transientForMain is true only when the window's transient parent is exactly the window labelled
// "main".
json describe_windows(Application& app) {
  json list = json::array();
  for (const auto& label : app.shell().labels()) {
    GtkWindow* window = app.shell().find(label);
    WebKitWebView* view = app.shell().web_view(label);
    int width = 0, height = 0;
    gtk_window_get_size(window, &width, &height);
    GtkWindow* parent = gtk_window_get_transient_for(window);
    const char* uri = webkit_web_view_get_uri(view);
    list.push_back({{"label", label},
                    {"title", gtk_window_get_title(window) ? gtk_window_get_title(window) : ""},
                    {"visible", static_cast<bool>(gtk_widget_get_visible(GTK_WIDGET(window)))},
                    {"active", static_cast<bool>(gtk_window_is_active(window))},
                    {"uri", uri ? uri : ""},
                    {"width", width},
                    {"height", height},
                    {"transientForMain", parent != nullptr && parent == app.shell().find("main")}});
  }
  return list;
}

// Replies at once when no window has the label; otherwise the reply comes from the callback after
// the script has run.
void run_script(Connection* conn, const json& id, const std::string& label, const std::string& script) {
  WebKitWebView* view = conn->app->shell().web_view(label);
  if (!view) return send(conn, {{"id", id}, {"ok", false}, {"error", "no window '" + label + "'"}});
  struct Pending {
    Connection* conn;
    json id;
  };
  // The heap record carries the id into the C callback. The extra socket reference keeps the
  // connection alive until the reply is sent, and the callback drops both.
  auto* pending = new Pending{conn, id};
  g_object_ref(conn->socket);
  webkit_web_view_call_async_javascript_function(
      view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
          send(pending->conn, {{"id", pending->id}, {"ok", false}, {"error", error ? error->message : "script failed"}});
          g_clear_error(&error);
        } else {
          json parsed = nullptr;
          // An undefined result, as from a script with no return, is reported as null; JSON text
          // that fails to parse becomes a discarded value instead of throwing.
          if (!jsc_value_is_undefined(value)) {
            gchar* text = jsc_value_to_json(value, 0);
            if (text) parsed = json::parse(text, nullptr, false);
            g_free(text);
          }
          send(pending->conn, {{"id", pending->id}, {"ok", true}, {"value", parsed}});
          g_object_unref(value);
        }
        g_object_unref(pending->conn->socket);
        delete pending;
      },
      pending);
}

void handle(Connection* conn, const std::string& line) {
  // Parsing without exceptions turns malformed input into a discarded value, which is not an
  // object, so it is answered with a null id.
  json request = json::parse(line, nullptr, false);
  if (!request.is_object()) return send(conn, {{"id", nullptr}, {"ok", false}, {"error", "not a JSON object"}});
  // A missing id is echoed as null. A missing op becomes the empty string, which falls through to
  // the unknown-op reply.
  json id = request.value("id", json());
  std::string op = request.value("op", "");
  Application& app = *conn->app;
  if (op == "windows") return send(conn, {{"id", id}, {"ok", true}, {"value", describe_windows(app)}});
  // For eval the label defaults to "main". close and focus default to the empty string, which
  // finds no window yet still replies ok.
  if (op == "eval") return run_script(conn, id, request.value("label", "main"), request.value("script", ""));
  if (op == "close") {
    if (GtkWindow* window = app.shell().find(request.value("label", ""))) gtk_window_close(window);
    return send(conn, {{"id", id}, {"ok", true}, {"value", nullptr}});
  }
  if (op == "focus") {
    if (GtkWindow* window = app.shell().find(request.value("label", ""))) gtk_window_present(window);
    return send(conn, {{"id", id}, {"ok", true}, {"value", nullptr}});
  }
  if (op == "menu") {
    handle_menu_event(app.shell(), request.value("item", ""));
    return send(conn, {{"id", id}, {"ok", true}, {"value", nullptr}});
  }
  if (op == "quit") {
    // The reply is written before quitting is requested, so the client receives its answer.
    send(conn, {{"id", id}, {"ok", true}, {"value", nullptr}});
    app.request_quit();
    return;
  }
  send(conn, {{"id", id}, {"ok", false}, {"error", "unknown op '" + op + "'"}});
}

// Reads one line asynchronously, handles it, then queues the next read, so requests on one
// connection are handled strictly in order; a null line from a closed peer or a read error ends
// the loop.
void read_next(Connection* conn) {
  g_data_input_stream_read_line_async(
      conn->input, G_PRIORITY_DEFAULT, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* conn = static_cast<Connection*>(data);
        gsize length = 0;
        gchar* line = g_data_input_stream_read_line_finish(G_DATA_INPUT_STREAM(source), result, &length, nullptr);
        if (!line) return;  // peer closed; the record stays for replies still in flight (test-only, tiny)
        std::string text(line, length);
        g_free(line);
        handle(conn, text);
        read_next(conn);
      },
      conn);
}

}  // namespace

// Does nothing unless the variable names a non-empty path; a stale socket file is removed first so
// the bind can succeed.
void start_test_control(Application& app) {
  const char* path = std::getenv("ORVANE_TEST_CONTROL");
  if (!path || !*path) return;
  ::unlink(path);
  GSocketService* service = g_socket_service_new();
  GSocketAddress* address = g_unix_socket_address_new(path);
  GError* error = nullptr;
  // A 077 umask during the bind makes the socket file owner-only; the previous mask is restored
  // immediately afterwards.
  mode_t previous = ::umask(077);
  gboolean listening = g_socket_listener_add_address(G_SOCKET_LISTENER(service), address, G_SOCKET_TYPE_STREAM,
                                                     G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error);
  ::umask(previous);
  g_object_unref(address);
  if (!listening) {
    g_printerr("test control socket %s: %s\n", path, error ? error->message : "failed");
    g_clear_error(&error);
    return;
  }
  // Each accepted client starts its own read loop; returning TRUE marks the connection as handled.
  g_signal_connect(service, "incoming", G_CALLBACK((+[](GSocketService*, GSocketConnection* socket, GObject*, gpointer data) -> gboolean {
                     auto* conn = new Connection{static_cast<Application*>(data), G_SOCKET_CONNECTION(g_object_ref(socket)),
                                                 g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(socket))),
                                                 g_io_stream_get_output_stream(G_IO_STREAM(socket))};
                     read_next(conn);
                     return TRUE;
                   })),
                   &app);
  g_socket_service_start(service);
}

}  // namespace orvane
