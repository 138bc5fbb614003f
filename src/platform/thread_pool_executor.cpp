#include "platform/thread_pool_executor.hpp"

#include <memory>

#include "platform/guarded.hpp"

namespace kv::platform {

void ThreadPoolExecutor::run_task(gpointer data, gpointer executor) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
  if (static_cast<ThreadPoolExecutor*>(executor)->stopping_) return;
  // A task answers its own failures; this only keeps an escaped exception from ending
  // the process on a worker thread.
  run_guarded("bridge task", *task);
}

ThreadPoolExecutor::ThreadPoolExecutor(int max_threads)
    : pool_(g_thread_pool_new(run_task, this, max_threads, FALSE, nullptr)) {}

ThreadPoolExecutor::~ThreadPoolExecutor() {
  stopping_ = true;
  g_thread_pool_free(pool_, FALSE, TRUE);
}

void ThreadPoolExecutor::post(std::function<void()> task) {
  g_thread_pool_push(pool_, new std::function<void()>(std::move(task)), nullptr);
}

}  // namespace kv::platform
