// Hands work to the thread that runs the GTK event loop, the only thread that may touch
// windows and webviews.
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace kv::platform {

class MainThread {
 public:
  MainThread();

  // Queues `work` for the loop's thread and returns at once.
  static void post(std::function<void()> work);

  // Runs `work` on the loop's thread and waits for it. Returns false, without running it,
  // once close() has been called: a stopped loop would never run it.
  bool call(const std::function<void()>& work);

  // Called on the loop's thread when the loop ends; releases every waiting caller.
  void close();

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
  };
  std::shared_ptr<Gate> gate_;
};

}  // namespace kv::platform
