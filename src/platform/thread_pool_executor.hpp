// Worker threads for bridge commands, from GLib's thread pool.
#pragma once
#include <glib.h>

#include <atomic>

#include "app/bridge.hpp"

namespace kv::platform {

class ThreadPoolExecutor : public app::WorkerExecutor {
 public:
  explicit ThreadPoolExecutor(int max_threads);
  // Waits for running tasks; tasks still queued are dropped unrun. The executable does
  // not get here once its event loop has run: it ends the process when the loop ends.
  ~ThreadPoolExecutor() override;
  ThreadPoolExecutor(const ThreadPoolExecutor&) = delete;
  ThreadPoolExecutor& operator=(const ThreadPoolExecutor&) = delete;

  void post(std::function<void()> task) override;

 private:
  static void run_task(gpointer task, gpointer executor);

  GThreadPool* pool_;
  std::atomic<bool> stopping_{false};
};

}  // namespace kv::platform
