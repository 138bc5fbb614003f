// What the executable takes from the platform layer.
#pragma once
#include <memory>

#include "app/application.hpp"
#include "app/event_loop.hpp"
#include "plugins/launcher.hpp"

namespace kv::platform {

// Starts GTK; fails without a display.
Result<std::unique_ptr<app::EventLoop>> create_event_loop(app::Application& app);
std::shared_ptr<plugins::Launcher> make_launcher();

}  // namespace kv::platform
