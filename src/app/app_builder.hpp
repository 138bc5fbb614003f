// What the application is built from besides its context: the builder's settings and the
// registered plug-ins.
#pragma once
#include <memory>

#include "app/plugin_list.hpp"

namespace kv::app {

struct BuilderSettings {
  bool window_menu = false;         // no menu is created; the window has no menu bar
  bool loop_on_any_thread = false;  // the event loop runs on the main thread
};

struct AppBuilder {
  BuilderSettings settings;
  PluginList plugins;
};

}  // namespace kv::app
