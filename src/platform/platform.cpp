#include "platform/platform.hpp"

#include "platform/gio_launcher.hpp"
#include "platform/gtk_event_loop.hpp"

namespace kv::platform {

Result<std::unique_ptr<app::EventLoop>> create_event_loop(app::Application& app) {
  return GtkEventLoop::create(app);
}

std::shared_ptr<plugins::Launcher> make_launcher() { return std::make_shared<GioLauncher>(); }

}  // namespace kv::platform
