// The application's shared state: made once at start-up, then owned by the main thread and
// read by the event loop, the bridge and the commands.
#pragma once
#include "app/command_registry.hpp"
#include "app/context.hpp"
#include "app/plugin_list.hpp"

namespace kv::app {

// What the application is built from besides its context: the registered plug-ins.
struct AppBuilder {
  PluginList plugins;
};

struct Application {
  AppContext context;
  PluginList plugins;
  CommandRegistry registry;
};

}  // namespace kv::app
