#include "app/reload_backoff.hpp"

#include <gtest/gtest.h>

namespace kv::app {
namespace {

using namespace std::chrono_literals;
using Delay = ReloadBackoff::Delay;

TEST(ReloadBackoff, DoublesForEndsSoonAfterTheReloadUpToItsLongest) {
  ReloadBackoff backoff;
  ReloadBackoff::Clock::time_point now{};
  const Delay expected[] = {500ms, 1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s};
  for (Delay delay : expected) {
    EXPECT_EQ(backoff.next(now), delay);
    now += delay + 100ms;  // the reloaded page ends its process again at once
  }
}

TEST(ReloadBackoff, APageThatSettledStartsAgainFromTheFirstDelay) {
  struct Case {
    Delay after_reload;  // how long the reloaded page ran before its process ended
    Delay delay;
  };
  const Case cases[] = {
      {0ms, 1s},
      {59'999ms, 1s},
      {60s, 500ms},
      {10min, 500ms},
  };
  for (const Case& c : cases) {
    ReloadBackoff backoff;
    ReloadBackoff::Clock::time_point now{};
    ASSERT_EQ(backoff.next(now), 500ms);
    EXPECT_EQ(backoff.next(now + 500ms + c.after_reload), c.delay) << c.after_reload.count();
  }
}

}  // namespace
}  // namespace kv::app
