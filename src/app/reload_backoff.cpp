#include "app/reload_backoff.hpp"

#include <algorithm>

namespace kv::app {

ReloadBackoff::Delay ReloadBackoff::next(Clock::time_point now) {
  if (streak_ > 0 && now - last_reload_ >= kSettled) streak_ = 0;
  // 500 ms doubled per end in the streak; the shift stops growing long before it overflows.
  const Delay delay = std::min<Delay>(kFirstDelay * (1 << std::min(streak_, 16)), kLongestDelay);
  ++streak_;
  last_reload_ = now + delay;
  return delay;
}

}  // namespace kv::app
