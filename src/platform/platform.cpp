#include "platform/platform.hpp"

#include <glib.h>

#include <charconv>
#include <chrono>
#include <cstring>

#include "platform/gio_launcher.hpp"
#include "platform/gtk_event_loop.hpp"

namespace kv::platform {
namespace {

// A test build lets a test hold show-in-folder's requests at a file manager for as long as
// it wants (KV_TEST_FILE_MANAGER_TIMEOUT_MS), so its checks do not race the timeout.
std::chrono::milliseconds file_manager_timeout() {
#ifdef KV_TEST_AUTOMATION
  if (const char* text = g_getenv("KV_TEST_FILE_MANAGER_TIMEOUT_MS")) {
    int ms = 0;
    const char* end = text + std::strlen(text);
    if (auto [at, error] = std::from_chars(text, end, ms);
        error == std::errc{} && at == end && ms > 0)
      return std::chrono::milliseconds(ms);
  }
#endif
  return GioLauncher::kFileManagerTimeout;
}

}  // namespace

Result<std::unique_ptr<app::EventLoop>> create_event_loop(app::Application& app) {
  return GtkEventLoop::create(app);
}

std::shared_ptr<plugins::Launcher> make_launcher() {
  return std::make_shared<GioLauncher>(file_manager_timeout());
}

}  // namespace kv::platform
