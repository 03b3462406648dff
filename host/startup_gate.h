// Holds back the commands that answer with the sidecar's port or token until the sidecar's start has finished
// (port confirmed, default assumed, or start failed), so that start can wait for the port on its own thread
// while the window paints, and the interface still hears the port only once it is known, as before.
// Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace orvane {

class StartupGate {
 public:
  bool is_open() const { return open_; }

  // Runs `work` now when the gate is open, else when it opens, in the order given.
  void when_open(std::function<void()> work) {
    if (open_) work();
    else waiting_.push_back(std::move(work));
  }

  void open() {
    open_ = true;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& work : waiting) work();
  }

 private:
  bool open_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace orvane
