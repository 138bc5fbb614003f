#include "app/context_thread.hpp"

#include <pthread.h>

#include <cstring>

namespace kv::app {
namespace {

struct ThreadStart {
  const ThreadSettings* settings;
  const std::function<void()>* body;
};

void* thread_main(void* data) {
  auto* start = static_cast<ThreadStart*>(data);
  pthread_setname_np(pthread_self(), start->settings->name.substr(0, 15).c_str());
  (*start->body)();
  return nullptr;
}

std::string system_error(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

}  // namespace

Result<void> run_on_new_thread(const ThreadSettings& settings, const std::function<void()>& body) {
  pthread_attr_t attributes;
  if (int error = pthread_attr_init(&attributes)) return fail(system_error(error));
  int error = pthread_attr_setstacksize(&attributes, settings.stack_size);
  ThreadStart start{&settings, &body};
  pthread_t thread;
  if (!error) error = pthread_create(&thread, &attributes, thread_main, &start);
  pthread_attr_destroy(&attributes);
  if (error) return fail(system_error(error));
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace kv::app
