// When a window's web content process ends unexpectedly, its page is loaded again after a
// delay that doubles with each end that follows soon after the last reload, so a page that
// brings its process down at once is retried slowly, not in a tight loop.
#pragma once
#include <chrono>

namespace kv::app {

class ReloadBackoff {
 public:
  using Clock = std::chrono::steady_clock;
  using Delay = std::chrono::milliseconds;

  static constexpr Delay kFirstDelay{500};
  static constexpr Delay kLongestDelay{30'000};
  // A page that has run this long after its reload counts as working again.
  static constexpr Delay kSettled{60'000};

  // The delay before the reload that follows a process end at `now`.
  Delay next(Clock::time_point now);

 private:
  int streak_ = 0;  // ends since the page last settled
  Clock::time_point last_reload_{};
};

}  // namespace kv::app
