// Hands work to the thread that runs the GTK event loop, the only thread that may touch
// windows, web views and script message replies.
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace kv::platform {

// Copies share one gate: closing one closes them all.
class MainThread {
 public:
  MainThread();

  // Queues `work` on the default main context and returns at once. It runs only when the
  // loop's thread dispatches it, never on the calling thread, even when no thread runs the
  // loop at the moment. Once close() has been called it is dropped unrun.
  void post(std::function<void()> work) const;

  // Runs `work` on the loop's thread and waits for it. Returns false, without running it,
  // once close() has been called: a stopped loop would never run it.
  bool call(const std::function<void()>& work) const;

  // Called on the loop's thread when the loop ends; releases every waiting caller.
  void close() const;

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
  };
  struct Posted;

  std::shared_ptr<Gate> gate_;
};

}  // namespace kv::platform
