#include "platform/main_thread.hpp"

#include <glib.h>

#include "platform/guarded.hpp"

namespace kv::platform {

struct MainThread::Posted {
  std::shared_ptr<Gate> gate;
  std::function<void()> work;

  static gboolean run(gpointer data) {
    auto* posted = static_cast<Posted*>(data);
    bool closed;
    {
      std::lock_guard lock(posted->gate->mutex);
      closed = posted->gate->closed;
    }
    if (!closed) run_guarded("main-thread task", posted->work);
    return G_SOURCE_REMOVE;
  }

  // Runs where the source is dispatched, so work that is dropped is released there too.
  static void release(gpointer data) { delete static_cast<Posted*>(data); }
};

MainThread::MainThread() : gate_(std::make_shared<Gate>()) {}

void MainThread::post(std::function<void()> work) const {
  // A source of its own rather than g_main_context_invoke, which runs the work at once on
  // the calling thread whenever that thread can take the context, as a worker can while
  // the loop is not running.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, Posted::run, new Posted{gate_, std::move(work)}, Posted::release);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

bool MainThread::call(const std::function<void()>& work) const {
  {
    std::lock_guard lock(gate_->mutex);
    if (gate_->closed) return false;
  }
  // Only the thread that runs the loop owns the default context while it runs.
  if (g_main_context_is_owner(g_main_context_default())) {
    return run_guarded("main-thread call", work);
  }
  struct Outcome {
    bool done = false;
    bool ran = false;
  };
  auto outcome = std::make_shared<Outcome>();
  auto gate = gate_;
  // The work runs under the gate's lock so that a caller released by close() can never
  // have it run later against its finished stack frame.
  post([gate, outcome, &work] {
    std::lock_guard lock(gate->mutex);
    if (gate->closed) return;
    outcome->ran = run_guarded("main-thread call", work);
    outcome->done = true;
    gate->changed.notify_all();
  });
  std::unique_lock lock(gate->mutex);
  gate->changed.wait(lock, [&] { return outcome->done || gate->closed; });
  return outcome->ran;
}

void MainThread::close() const {
  std::lock_guard lock(gate_->mutex);
  gate_->closed = true;
  gate_->changed.notify_all();
}

}  // namespace kv::platform
