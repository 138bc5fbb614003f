/*
 * Builds the list of scripts installed into each page: the transport first, then the bridge
 * scripts when the global bridge is on, then any non-empty link-click scripts from the plug-ins.
 */
#include "app/page_scripts.hpp"

namespace kv::app {

std::vector<std::string> page_scripts(const PageScriptSources& sources) {
  std::vector<std::string> scripts;
  scripts.emplace_back(sources.transport);
  if (sources.global_bridge && sources.bridge_scripts) {
    scripts.insert(scripts.end(), sources.bridge_scripts->begin(), sources.bridge_scripts->end());
  }
  if (sources.plugins) {
    for (const auto& plugin : sources.plugins->entries()) {
      std::string script = plugin->link_click_script();
      // A plug-in that returns an empty script adds nothing. Each other script runs inside its own
      // function, so names it declares stay local and cannot clash with those of another plug-in.
      if (!script.empty()) scripts.push_back("(function () { " + script + " })();");
    }
  }
  return scripts;
}

}  // namespace kv::app
