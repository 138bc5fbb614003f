// The scripts installed into every page before its own script runs, in install order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/plugin_list.hpp"

namespace kv::app {

struct PageScriptSources {
  std::string_view transport;
  // Core bridge, opener members, shell members; installed only with the global bridge on.
  const std::vector<std::string>* bridge_scripts = nullptr;
  bool global_bridge = true;
  const PluginList* plugins = nullptr;
};

// The transport, then the bridge scripts, then each plug-in's link-click script in
// plug-in order, the last ones wrapped in a function of their own.
std::vector<std::string> page_scripts(const PageScriptSources& sources);

}  // namespace kv::app
