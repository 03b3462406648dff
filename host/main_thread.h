// Runs work on the GTK main thread: window operations requested by worker threads, and replies to the web
// view, which may only be touched there.
#pragma once

#include <glib.h>

#include <functional>
#include <future>

namespace orvane {

inline void post_to_main(std::function<void()> work) {
  auto* job = new std::function<void()>(std::move(work));
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, +[](gpointer data) -> gboolean {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
  }, job, +[](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Runs `work` on the main thread and waits for its result. Called on the main thread itself it runs at once.
template <class T>
T run_on_main(std::function<T()> work) {
  if (g_main_context_is_owner(g_main_context_default())) return work();
  std::promise<T> done;
  auto result = done.get_future();
  post_to_main([&] { done.set_value(work()); });
  return result.get();
}

}  // namespace orvane
