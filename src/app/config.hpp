// The configuration record compiled into the host, and the package information.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/semver.hpp"
#include "core/url.hpp"
#include "app/window_config.hpp"
#include "core/json.hpp"
#include "core/result.hpp"

namespace kv::app {

inline constexpr std::string_view kProductName = "kv-analyser";
inline constexpr std::string_view kVersion = "0.1.0";
inline constexpr std::string_view kIdentifier = "com.korvatek.license";
inline constexpr std::string_view kDevServerUrl = "http://localhost:1420/";
inline constexpr std::string_view kPageFolder = "../dist";
inline constexpr std::string_view kPackageName = "korva-system";

// Used only when the program is built; at run time the page comes from the page table.
struct BuildSettings {
  Url devServerUrl;
  std::filesystem::path pageFolder;
};

struct AppSettings {
  std::vector<WindowConfig> windows;
  bool globalBridge = false;
  std::optional<std::string> contentSecurityPolicy;
  bool isolation = false;  // an isolation layer between page and host
  std::optional<std::filesystem::path> trayIcon;
};

struct WebviewInstallMode {
  enum class Kind { downloadBootstrapper, embedBootstrapper, offlineInstaller, fixedRuntime, skip };
  Kind kind = Kind::downloadBootstrapper;
  bool silent = true;
  std::filesystem::path fixedRuntimeFolder;  // only for Kind::fixedRuntime
};

struct BundleSettings {
  std::vector<std::string> bundleIcons;
  WebviewInstallMode webviewInstallMode;
};

// Each plug-in's settings by plug-in name.
class PluginSettings {
 public:
  void set(std::string plugin, Json settings);
  // The plug-in's entry, or JSON null for a plug-in without one.
  Json lookup(std::string_view plugin) const;

 private:
  std::map<std::string, Json, std::less<>> entries_;
};

struct Config {
  std::string productName;
  std::string version;
  std::string identifier;
  BuildSettings build;
  AppSettings app;
  BundleSettings bundle;
  PluginSettings pluginSettings;
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string packageName;
};

// The one window, "main".
WindowConfig main_window();

// The configuration with `dev_server_url` as the development server's address; fails when
// that does not parse as a URL.
Result<Config> make_config(std::string_view dev_server_url = kDevServerUrl);

// The package information with `version` read as a semantic version.
Result<PackageInfo> make_package_info(std::string_view version = kVersion);

}  // namespace kv::app
