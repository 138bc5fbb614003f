/*
 * The counters share one mutex. Each successful wait must be followed by exactly one call to
 * answered or open_instead, which frees the place or keeps it.
 */
#include "plugins/reveal_budget.hpp"

#include <algorithm>
#include <string>

#include "plugins/reveal_items.hpp"

namespace kv::plugins {

Result<void> RevealBudget::wait(std::string_view item) {
  std::lock_guard lock(mutex_);
  // For example, 2 waiting and 3 opened make 5, which is at least kLimit, so the request is
  // refused.
  if (waiting_ + opened_ >= kLimit) {
    return refuse_reveal(item,
                         "the limit of " + std::to_string(kLimit) +
                             " for this run is reached (requests waiting for the file manager: " +
                             std::to_string(waiting_) +
                             ", folders opened without one: " + std::to_string(opened_) + ")");
  }
  ++waiting_;
  return {};
}

void RevealBudget::answered() {
  std::lock_guard lock(mutex_);
  --waiting_;
}

std::size_t RevealBudget::open_instead(std::size_t folders) {
  std::lock_guard lock(mutex_);
  --waiting_;
  // The request's own place is freed first, so it counts among the free places. With 2 waiting
  // before, 1 opened and 4 folders, min(4, 5-1-1) = 3 may open.
  const std::size_t open = std::min(folders, kLimit - waiting_ - opened_);
  opened_ += open;
  return open;
}

}  // namespace kv::plugins
