// The "app" group: what the application says about itself.
#pragma once
#include <memory>
#include <string>

#include "command/command.hpp"

namespace kv::app {

struct AppInfo {
  std::string name;
  std::string version;
  std::string identifier;
  std::string toolkit_version;  // the window toolkit and webview the host runs on
};

std::shared_ptr<CommandGroup> make_app_group(AppInfo info);

}  // namespace kv::app
