// The configuration compiled into the host, and the package information.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/identity.hpp"
#include "app/semver.hpp"
#include "app/window_config.hpp"
#include "core/json.hpp"
#include "core/result.hpp"

namespace kv::app {

inline constexpr std::string_view kPackageName = "korva-system";

// Each plug-in's settings by plug-in name.
class PluginSettings {
 public:
  void set(std::string plugin, Json settings);
  // The plug-in's entry, or JSON null for a plug-in without one.
  Json lookup(std::string_view plugin) const;

 private:
  std::map<std::string, Json, std::less<>> entries_;
};

// What the program applies, read from `values`, which keeps every compiled-in value as data.
struct Config {
  std::string product_name;
  std::string identifier;
  std::vector<WindowConfig> windows;
  bool global_bridge = false;
  PluginSettings plugin_settings;
  Json values;
};

// What the program applies of the package information, and all of it as data in `values`.
struct PackageInfo {
  std::string name;
  SemVer version;
  Json values;
};

// The option table of the one window, "main": every option it is given.
const Json& main_window_options();
// Its record.
WindowConfig main_window();

// The compiled-in configuration.
Config make_config();

// The package information with `version` read as a semantic version.
Result<PackageInfo> make_package_info(std::string_view version = kVersion);

}  // namespace kv::app
