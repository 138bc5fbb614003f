// How much show-in-folder may ask of the desktop over the whole run. A request that waits
// for the file manager holds one place until it is answered; a folder opened without the
// file manager (each one a new window) holds its place for good. So neither a flood of
// requests nor a file manager that never answers can bury the desktop in windows.
#pragma once
#include <cstddef>
#include <mutex>
#include <string_view>

#include "core/result.hpp"

namespace kv::plugins {

class RevealBudget {
 public:
  // Requests waiting for the file manager and folders opened without it, together.
  static constexpr std::size_t kLimit = 5;

  // Takes a place for a request that is about to wait for the file manager; when every
  // place is taken, refuses it (naming `item`, its first) and says so.
  Result<void> wait(std::string_view item);
  // The file manager has answered the waiting request (or the run ends): its place is free.
  void answered();
  // The file manager has not shown the waiting request's `folders` distinct folders: how
  // many of the first of them may be opened instead. Its own place goes to the first; the
  // rest take free places, which stay taken.
  std::size_t open_instead(std::size_t folders);

 private:
  std::mutex mutex_;
  std::size_t waiting_ = 0;
  std::size_t opened_ = 0;
};

}  // namespace kv::plugins
