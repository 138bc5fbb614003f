// The application's shared state: made once at start-up, then owned by the main thread and
// read by the event loop, the bridge and the commands.
#pragma once
#include "app/app_builder.hpp"
#include "app/command_registry.hpp"
#include "app/context.hpp"

namespace kv::app {

struct Application {
  AppContext context;
  BuilderSettings settings;
  PluginList plugins;
  CommandRegistry registry;
};

}  // namespace kv::app
