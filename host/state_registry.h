// The host's shared state objects (sidecar state, secrets cache, persistent cache), one of each kind, kept until
// the process ends. Registering a second object of a kind is a programming error and stops the process.
#pragma once

#include <any>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace orvane {

class StateRegistry {
 public:
  template <class T>
  T& manage(std::shared_ptr<T> object) {
    std::lock_guard lock(mutex_);
    auto [it, inserted] = objects_.try_emplace(std::type_index(typeid(T)), object);
    if (!inserted) {
      std::fprintf(stderr, "state object of type %s is already managed\n", typeid(T).name());
      std::abort();
    }
    return *object;
  }

  // Null until the object is registered (for example the cache before the start-up hook has run).
  template <class T>
  std::shared_ptr<T> try_get() const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(std::type_index(typeid(T)));
    if (it == objects_.end()) return nullptr;
    return std::any_cast<std::shared_ptr<T>>(it->second);
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::type_index, std::any> objects_;
};

}  // namespace orvane
