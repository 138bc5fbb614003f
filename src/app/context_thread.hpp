// A thread with a chosen stack size and name that the caller waits for, as start-up needs
// for building the application context.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "core/result.hpp"

namespace kv::app {

struct ThreadSettings {
  std::size_t stack_size;
  std::string name;  // at most 15 bytes are kept by the system
};

// Runs `body` on a new thread and returns once it has finished. Fails, without running
// `body`, with the system's error text when the thread cannot be created. An exception
// that escapes `body` ends only the thread; it is thrown again here, on the caller's thread.
Result<void> run_on_new_thread(const ThreadSettings& settings, const std::function<void()>& body);

}  // namespace kv::app
