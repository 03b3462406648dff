// The host bridge of trusted windows. Only the top-level document of a trusted window, served from the app's
// own scheme, can call commands:
//  - the script message handler lives in a private script world, so neither the page's frames nor any other
//    world can post to it; a relay script in that world (top frame only) carries requests from the page;
//  - the page gets `window.__ORVANE__.core.invoke(cmd, args)` (and `window.__ORVANE_INTERNALS__.invoke`),
//    a promise that resolves with the command's JSON result or rejects with its one-line error text;
//  - the caller's window label comes from the content manager the message arrived on, never from the page,
//    and a window whose top-level document is not on the app's scheme is refused.
#pragma once

#include <webkit2/webkit2.h>

#include "host/app_config.h"
#include "host/commands.h"
#include "host/window_shell.h"

namespace orvane {

inline constexpr const char* kBridgeWorld = "orvane-bridge";
inline constexpr const char* kBridgeHandler = "orvane";

class Bridge {
 public:
  Bridge(Dispatcher& dispatcher, WindowShell& shell) : dispatcher_(dispatcher), shell_(shell) {}
  // Adds the relay, the page's bridge object and the handler to a trusted window's content manager.
  void install(WebKitUserContentManager* content, const WindowSpec& spec);

 private:
  struct Route {
    Bridge* bridge;
    std::string label;
  };
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer route);
  Dispatcher& dispatcher_;
  WindowShell& shell_;
};

}  // namespace orvane
