#include "platform/main_thread.hpp"

#include <glib.h>

#include "platform/guarded.hpp"

namespace kv::platform {
namespace {

gboolean run_posted(gpointer data) {
  run_guarded("main-thread task", *static_cast<std::function<void()>*>(data));
  return G_SOURCE_REMOVE;
}

void delete_posted(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

MainThread::MainThread() : gate_(std::make_shared<Gate>()) {}

void MainThread::post(std::function<void()> work) {
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_posted,
                             new std::function<void()>(std::move(work)), delete_posted);
}

bool MainThread::call(const std::function<void()>& work) {
  if (g_main_context_is_owner(g_main_context_default())) {
    work();
    return true;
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

void MainThread::close() {
  std::lock_guard lock(gate_->mutex);
  gate_->closed = true;
  gate_->changed.notify_all();
}

}  // namespace kv::platform
