// The label of a window as the access check reads it: under the window's own lock,
// always taken after the authority lock, never before it.
#pragma once
#include <mutex>
#include <string>

namespace kv {

class WindowHandle {
 public:
  explicit WindowHandle(std::string label) : label_(std::move(label)) {}
  std::string label() const {
    std::lock_guard lock(mutex_);
    return label_;
  }

 private:
  mutable std::mutex mutex_;
  std::string label_;
};

}  // namespace kv
