#include "app/config.hpp"

namespace kv::app {

void PluginSettings::set(std::string plugin, Json settings) {
  entries_.insert_or_assign(std::move(plugin), std::move(settings));
}

Json PluginSettings::lookup(std::string_view plugin) const {
  const auto it = entries_.find(plugin);
  return it == entries_.end() ? Json(nullptr) : it->second;
}

WindowConfig main_window() {
  WindowConfig window;
  window.label = "main";
  window.create = true;
  window.url = "index.html";
  window.title = "KV ANALYSER";
  window.width = 1200.0;
  window.height = 800.0;
  window.center = true;
  return window;
}

Result<Config> make_config(std::string_view dev_server_url) {
  Result<Url> url = parse_url(dev_server_url);
  if (!url) return fail(url.error());

  Config config;
  config.productName = kProductName;
  config.version = kVersion;
  config.identifier = kIdentifier;
  config.build = {std::move(*url), std::filesystem::path(kPageFolder)};
  config.app.windows = {main_window()};
  config.app.globalBridge = true;

  config.bundle.bundleIcons = {"icons/icon.ico"};
  config.bundle.webviewInstallMode = {WebviewInstallMode::Kind::downloadBootstrapper, true, {}};
  config.pluginSettings.set("opener", Json::object());
  config.pluginSettings.set("shell", Json{{"open", true}});
  return config;
}

Result<PackageInfo> make_package_info(std::string_view version) {
  Result<SemVer> semver = SemVer::parse(version);
  if (!semver) return fail(semver.error());
  return PackageInfo{std::string(kProductName), std::move(*semver), "", "",
                     std::string(kPackageName)};
}

}  // namespace kv::app
