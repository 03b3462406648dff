/*
 * Connects a trusted window's page to the command Dispatcher. Two top-frame user scripts run at
 * document start. The page-world script keeps pending promises by id and fires
 * 'orvane-bridge:request' DOM events. The relay in the private world listens for them, posts {cmd,
 * args} to the reply-capable handler, and fires 'orvane-bridge:response' with the outcome.
 * on_message re-checks the window through WindowShell, parses the message and hands it to the
 * dispatcher, whose reply is finished on the main thread.
 */
#include "host/bridge.h"

#include <nlohmann/json.hpp>

#include "host/main_thread.h"

namespace orvane {
namespace {

// Runs in the private world of the top-level document: relays page requests to the handler and answers.
constexpr const char* kRelayScript = R"JS((() => {
  if (location.protocol !== 'orvane:' || location.host !== 'localhost') return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.orvane;
  if (!handler) return;
  const respond = (answer) =>
    document.dispatchEvent(new CustomEvent('orvane-bridge:response', { detail: JSON.stringify(answer) }));
  document.addEventListener('orvane-bridge:request', (event) => {
    let request;
    try { request = JSON.parse(String(event.detail)); } catch { return; }
    if (!request || typeof request.id !== 'number') return;
    handler.postMessage(JSON.stringify({ cmd: request.cmd, args: request.args })).then(
      (value) => respond({ id: request.id, ok: true, value }),
      (error) => respond({ id: request.id, ok: false, error: String(error && error.message !== undefined ? error.message : error) }),
    );
  });
})();)JS";

// Runs in the page's world of the top-level document: the bridge object the interface calls.
constexpr const char* kPageScript = R"JS((() => {
  if (location.protocol !== 'orvane:' || location.host !== 'localhost') return;
  const pending = new Map();
  let nextId = 1;
  document.addEventListener('orvane-bridge:response', (event) => {
    let answer;
    try { answer = JSON.parse(String(event.detail)); } catch { return; }
    const waiter = answer && pending.get(answer.id);
    if (!waiter) return;
    pending.delete(answer.id);
    if (!answer.ok) return waiter.reject(answer.error);
    try { waiter.resolve(JSON.parse(answer.value)); } catch (error) { waiter.reject(String(error)); }
  });
  const invoke = (cmd, args) => new Promise((resolve, reject) => {
    let detail;
    try { detail = JSON.stringify({ id: nextId, cmd: String(cmd), args: args === undefined ? {} : args }); }
    catch { return reject('Invalid arguments for ' + String(cmd) + ': not serialisable as JSON'); }
    pending.set(nextId++, { resolve, reject });
    document.dispatchEvent(new CustomEvent('orvane-bridge:request', { detail }));
  });
  const core = Object.freeze({ invoke });
  const define = (name, value) => Object.defineProperty(window, name, { value: Object.freeze(value), enumerable: false });
  define('__ORVANE__', { core });
  define('__ORVANE_INTERNALS__', { invoke });
})();)JS";

// A success goes back to JavaScript as the JSON text itself, a string, which the page script turns
// into a value with JSON.parse. When there is no context or the string cannot be created, the call
// answers with an error instead of an empty value.
void reply_with(WebKitScriptMessageReply* reply, JSCContext* context, const CommandResult& result) {
  if (result) {
    JSCValue* value = context ? jsc_value_new_string(context, result->text.c_str()) : nullptr;
    if (value) {
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
    } else {
      webkit_script_message_reply_return_error_message(reply, "Failed to encode the command result");
    }
  } else {
    webkit_script_message_reply_return_error_message(reply, result.error().c_str());
  }
}

}  // namespace

void Bridge::install(WebKitUserContentManager* content, const WindowSpec& spec) {
  // Both scripts check the document's origin themselves (URL-pattern allow lists do not cover custom schemes),
  // and every message is checked again against the window's top-level address when it arrives.
  const char* const* allow = nullptr;
  // The relay runs in kBridgeWorld, the same world the handler is registered for, so only scripts
  // of that world can reach window.webkit.messageHandlers.orvane.
  WebKitUserScript* relay = webkit_user_script_new_for_world(kRelayScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                              WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld,
                                                              allow, nullptr);
  // The page script has no world argument, so it runs in the page's own world, where the interface
  // can see window.__ORVANE__.
  WebKitUserScript* page = webkit_user_script_new(kPageScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, relay);
  webkit_user_content_manager_add_script(content, page);
  // After being added, the scripts are held by the content manager; install keeps no reference.
  webkit_user_script_unref(relay);
  webkit_user_script_unref(page);
  // The handler name must equal the one the relay looks up, and replies go to the promise returned
  // by postMessage.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandler, kBridgeWorld);
  // The label lives on the heap for as long as the signal connection; the destroy closure deletes
  // it on disconnection. Each install call makes its own Route.
  auto* route = new Route{this, std::string(spec.label)};
  g_signal_connect_data(content, (std::string("script-message-with-reply-received::") + kBridgeHandler).c_str(),
                        G_CALLBACK(on_message), route,
                        +[](gpointer data, GClosure*) { delete static_cast<Route*>(data); }, GConnectFlags(0));
}

gboolean Bridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* route = static_cast<Route*>(data);
  // The window is looked up again on every message, so a closed window (null view) or one that has
  // navigated off the app's page is refused. The label comes from the Route, not from the message.
  WebKitWebView* view = route->bridge->shell_.web_view(route->label);
  if (!view || !WindowShell::shows_app_page(view)) {
    webkit_script_message_reply_return_error_message(reply, ("Command not allowed from window '" + route->label + "'").c_str());
    return TRUE;
  }
  gchar* text = jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr;
  // parse with exceptions off yields a discarded value for bad text. That value, and the null used
  // for a non-string message, fail the object test below as "Malformed command message".
  nlohmann::json request = text ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
  g_free(text);
  if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
    webkit_script_message_reply_return_error_message(reply, "Malformed command message");
    return TRUE;
  }
  // Both the reply and the JavaScript context get an extra reference because worker commands
  // answer after on_message has returned; the answer closure releases each once, after replying.
  webkit_script_message_reply_ref(reply);
  auto* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  // A missing "args" becomes an empty object, which read_args treats like no arguments.
  route->bridge->dispatcher_.dispatch(
      route->label, request["cmd"].get<std::string>(), request.value("args", nlohmann::json::object()),
      [reply, context](CommandResult result) {
        // The result moves into the closure, so it can be posted to the main thread without
        // referring to the worker's stack.
        auto answer = [reply, context, result = std::move(result)] {
          reply_with(reply, context, result);
          webkit_script_message_reply_unref(reply);
          g_object_unref(context);
        };
        // Async commands answer from a worker; the reply belongs to the main thread.
        if (g_main_context_is_owner(g_main_context_default())) answer();
        else post_to_main(std::move(answer));
      });
  // TRUE tells WebKit this handler takes charge of the reply, including one sent later from the
  // posted closure.
  return TRUE;
}

}  // namespace orvane
