// Where bridge commands run: worker threads, never the thread of the window event loop.
#pragma once
#include <functional>

namespace kv::app {

class WorkerExecutor {
 public:
  virtual ~WorkerExecutor() = default;
  // Queues `task` for a worker thread; tasks may run concurrently with one another.
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace kv::app
