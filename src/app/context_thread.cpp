/*
 * Runs a body on a new POSIX thread with a chosen stack size and name, and blocks until the thread
 * ends. The settings and body reach the thread by pointer through a ThreadStart on the caller's
 * stack, which stays valid because the caller joins before returning.
 */
#include "app/context_thread.hpp"

#include <pthread.h>

#include <exception>

#include "core/os_error.hpp"

namespace kv::app {
namespace {

struct ThreadStart {
  const ThreadSettings* settings;
  const std::function<void()>* body;
  std::exception_ptr escaped;
};

void* thread_main(void* data) {
  auto* start = static_cast<ThreadStart*>(data);
  // Nothing may leave a thread's start routine: the process would be terminated.
  try {
    // substr(0, 15) keeps the name within the 16-byte limit of pthread_setname_np, which includes
    // the terminator.
    pthread_setname_np(pthread_self(), start->settings->name.substr(0, 15).c_str());
    (*start->body)();
  } catch (...) {
    start->escaped = std::current_exception();
  }
  return nullptr;
}

}  // namespace

Result<void> run_on_new_thread(const ThreadSettings& settings, const std::function<void()>& body) {
  pthread_attr_t attributes;
  if (int error = pthread_attr_init(&attributes)) return fail(os_error_text(error));
  int error = pthread_attr_setstacksize(&attributes, settings.stack_size);
  ThreadStart start{&settings, &body, nullptr};
  pthread_t thread;
  // A stack-size error skips thread creation but still falls through, so the attributes are
  // destroyed before failing.
  if (!error) error = pthread_create(&thread, &attributes, thread_main, &start);
  pthread_attr_destroy(&attributes);
  if (error) return fail(os_error_text(error));
  pthread_join(thread, nullptr);
  if (start.escaped) std::rethrow_exception(start.escaped);
  return {};
}

}  // namespace kv::app
