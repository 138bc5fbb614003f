// Work handed to the event-loop thread from workers, and workers released when the loop
// has ended; the worker executor's threads.
#include "platform/main_thread.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/thread_pool_executor.hpp"

namespace kv::platform {
namespace {

// Runs the default main context on this thread until `done` says stop.
void run_loop_until(const std::function<bool()>& done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

TEST(MainThread, CallRunsTheWorkOnTheLoopThreadAndWaitsForIt) {
  MainThread main_thread;
  const auto loop_thread = std::this_thread::get_id();
  std::atomic<bool> finished = false;
  std::thread::id ran_on;
  bool answered = false;
  std::thread worker([&] {
    answered = main_thread.call([&] { ran_on = std::this_thread::get_id(); });
    finished = true;
    g_main_context_wakeup(nullptr);
  });
  run_loop_until([&] { return finished.load(); });
  worker.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(ran_on, loop_thread);
}

// Runs what is ready on the default main context on this thread.
void drain_loop() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Blocks until a source of the default main context is ready, without dispatching it: the
// context is polled as an iteration would, and a source attached from another thread wakes
// the poll.
void wait_for_ready_source() {
  GMainContext* context = g_main_context_default();
  ASSERT_TRUE(g_main_context_acquire(context));
  std::vector<GPollFD> fds(8);
  for (bool ready = false; !ready;) {
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    gint timeout = -1;
    gint count = 0;
    while ((count = g_main_context_query(context, priority, &timeout, fds.data(),
                                         static_cast<gint>(fds.size()))) >
           static_cast<gint>(fds.size())) {
      fds.resize(static_cast<std::size_t>(count));
    }
    g_poll(fds.data(), static_cast<guint>(count), timeout);
    ready = g_main_context_check(context, priority, fds.data(), count);
  }
  g_main_context_release(context);
}

TEST(MainThread, CloseReleasesAWaitingCallerAndTheWorkNeverRuns) {
  MainThread main_thread;
  drain_loop();
  std::atomic<bool> ran = false;
  bool answered = true;
  std::thread worker([&] { answered = main_thread.call([&] { ran = true; }); });
  // Nobody iterates the loop, so the call can only end through close(). Its work on the
  // context shows that it got past the closed check and waits on the gate.
  wait_for_ready_source();
  main_thread.close();
  worker.join();
  EXPECT_FALSE(answered);
  // The queued work sees the closed gate when the loop finally runs it.
  drain_loop();
  EXPECT_FALSE(ran);
  // Once closed, a call from a thread that does not run the loop returns at once.
  bool later_ran = false;
  std::thread late([&] { EXPECT_FALSE(main_thread.call([&] { later_ran = true; })); });
  late.join();
  EXPECT_FALSE(later_ran);
}

// Notes on which thread it was released.
struct ReleaseProbe {
  explicit ReleaseProbe(std::thread::id* released_on) : released_on(released_on) {}
  ~ReleaseProbe() { *released_on = std::this_thread::get_id(); }
  std::thread::id* released_on;
};

TEST(MainThread, APostFromAWorkerWaitsForTheLoopThreadEvenWhenNoThreadRunsTheLoop) {
  MainThread main_thread;
  const auto loop_thread = std::this_thread::get_id();
  std::atomic<bool> ran = false;
  std::thread::id ran_on;
  // Nobody iterates the loop while the worker posts, as after the loop has ended.
  std::thread worker([&] {
    main_thread.post([&] {
      ran_on = std::this_thread::get_id();
      ran = true;
    });
  });
  worker.join();
  EXPECT_FALSE(ran) << "the work ran on the posting thread";
  run_loop_until([&] { return ran.load(); });
  EXPECT_EQ(ran_on, loop_thread);
}

TEST(MainThread, AfterCloseAPostIsDroppedUnrunAndReleasedOnTheLoopThread) {
  MainThread main_thread;
  main_thread.close();
  const auto loop_thread = std::this_thread::get_id();
  bool ran = false;
  std::thread::id released_on;
  std::thread worker([&] {
    auto probe = std::make_shared<ReleaseProbe>(&released_on);
    main_thread.post([&ran, probe = std::move(probe)] { ran = true; });
  });
  worker.join();
  EXPECT_FALSE(ran);
  EXPECT_EQ(released_on, std::thread::id()) << "released on the posting thread";
  drain_loop();
  EXPECT_FALSE(ran);
  EXPECT_EQ(released_on, loop_thread);
}

TEST(MainThread, CopiesShareTheGate) {
  MainThread main_thread;
  const MainThread copy = main_thread;
  main_thread.close();
  bool ran = false;
  std::thread late([&] { EXPECT_FALSE(copy.call([&] { ran = true; })); });
  late.join();
  copy.post([&] { ran = true; });
  drain_loop();
  EXPECT_FALSE(ran);
}

TEST(MainThread, WorkThatThrowsIsReportedAsNotRun) {
  MainThread main_thread;
  std::atomic<bool> finished = false;
  bool answered = true;
  std::thread worker([&] {
    answered = main_thread.call([] { throw std::runtime_error("broken"); });
    finished = true;
    g_main_context_wakeup(nullptr);
  });
  run_loop_until([&] { return finished.load(); });
  worker.join();
  EXPECT_FALSE(answered);
}

TEST(ThreadPoolExecutor, RunsTasksOnWorkerThreads) {
  const auto here = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::thread::id> ran_on;
  {
    ThreadPoolExecutor executor(2);
    for (int i = 0; i < 6; ++i) {
      executor.post([&] {
        std::lock_guard lock(mutex);
        ran_on.push_back(std::this_thread::get_id());
        changed.notify_all();
      });
    }
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return ran_on.size() == 6; });
  }
  for (const auto& id : ran_on) EXPECT_NE(id, here);
}

TEST(ThreadPoolExecutor, ATaskThatThrowsDoesNotStopTheOthers) {
  std::atomic<int> ran = 0;
  {
    ThreadPoolExecutor executor(1);
    executor.post([] { throw std::runtime_error("broken"); });
    executor.post([&] { ++ran; });
    while (ran == 0) std::this_thread::yield();
  }
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace kv::platform
