/*
 * Builds the compiled-in configuration as one JSON document, then reads the typed Config fields
 * back out of it, so the typed record and the stored data hold the same values. The main window's
 * option table is built once and shared by the window record and the "app.windows" array. Package
 * information is assembled separately and fails only when the version text does not parse.
 */
#include "app/config.hpp"

#include "core/scheme.hpp"

namespace kv::app {

void PluginSettings::set(std::string plugin, Json settings) {
  // A second set for the same plug-in overwrites the first instead of keeping both.
  entries_.insert_or_assign(std::move(plugin), std::move(settings));
}

Json PluginSettings::lookup(std::string_view plugin) const {
  const auto it = entries_.find(plugin);
  // Returns by value, so callers may keep or change the result without touching the stored
  // settings.
  return it == entries_.end() ? Json(nullptr) : it->second;
}

const Json& main_window_options() {
  // A function-local static is built on the first call, with thread-safe initialisation guaranteed
  // by the language, and the same object is returned on every later call.
  static const Json kOptions = {
      {"label", kMainWindow},
      {"create", true},
      {"url", kIndexPage},
      {"userAgent", nullptr},
      {"dragDropEnabled", true},
      {"center", true},
      {"x", nullptr},
      {"y", nullptr},
      {"width", 1200.0},
      {"height", 800.0},
      {"minWidth", nullptr},
      {"minHeight", nullptr},
      {"maxWidth", nullptr},
      {"maxHeight", nullptr},
      {"preventOverflow", nullptr},
      {"resizable", true},
      {"maximizable", true},
      {"minimizable", true},
      {"closable", true},
      {"title", "KV ANALYSER"},
      {"fullscreen", false},
      {"focus", true},
      {"focusable", true},
      {"transparent", false},
      {"maximized", false},
      {"visible", true},
      {"decorations", true},
      {"alwaysOnBottom", false},
      {"alwaysOnTop", false},
      {"visibleOnAllWorkspaces", false},
      {"contentProtected", false},
      {"skipTaskbar", false},
      {"windowClassname", nullptr},
      {"theme", nullptr},
      {"titleBarStyle", "visible"},
      {"trafficLightPosition", nullptr},
      {"hiddenTitle", false},
      {"acceptFirstMouse", false},
      {"tabbingIdentifier", nullptr},
      {"additionalBrowserArgs", nullptr},
      {"shadow", true},
      {"windowEffects", nullptr},
      {"incognito", false},
      {"parent", nullptr},
      {"proxyUrl", nullptr},
      {"zoomHotkeysEnabled", false},
      {"browserExtensionsEnabled", false},
      {"useHttpsScheme", false},
      {"devtools", nullptr},
      {"backgroundColor", nullptr},
      {"backgroundThrottling", nullptr},
      {"javascriptDisabled", false},
      {"allowLinkPreview", true},
      {"disableInputAccessoryView", false},
      {"dataDirectory", nullptr},
      {"dataStoreIdentifier", nullptr},
      {"scrollBarStyle", "default"},
      {"activityName", nullptr},
      {"createdByActivityName", nullptr},
      {"requestedBySceneIdentifier", nullptr},
      {"generalAutofillEnabled", true},
  };
  return kOptions;
}

WindowConfig main_window() { return window_from_options(main_window_options()); }

Config make_config() {
  Config config;
  config.values = {
      {"productName", kProductName},
      {"version", kVersion},
      {"identifier", kIdentifier},
      // Build settings only: the page always comes from the embedded page table.
      {"build", {{"devServerUrl", "http://localhost:1420/"}, {"pageFolder", "../dist"}}},
      {"app",
       {{"windows", Json::array({main_window_options()})},
        {"globalBridge", true},
        {"contentSecurityPolicy", nullptr},
        {"isolation", false},
        {"trayIcon", nullptr}}},
      {"bundle",
       {{"bundleIcons", {"icons/icon.ico"}},
        {"webviewInstallMode", {{"kind", "downloadBootstrapper"}, {"silent", true}}}}},
      {"plugins", {{"opener", Json::object()}, {"shell", {{"open", true}}}}},
  };

  const Json& values = config.values;
  // These reads depend on the keys written just above, so renaming a key there must be matched
  // here.
  config.product_name = values["productName"];
  config.identifier = values["identifier"];
  // Makes one WindowConfig per entry of "app.windows"; the array built above holds just the main
  // window's table.
  for (const Json& window : values["app"]["windows"]) {
    config.windows.push_back(window_from_options(window));
  }
  config.global_bridge = values["app"]["globalBridge"];
  // The two plug-in entries become lookups: "opener" maps to an empty object and "shell" maps to
  // {"open": true}. Any other name looks up as null.
  for (const auto& [plugin, settings] : values["plugins"].items()) {
    config.plugin_settings.set(plugin, settings);
  }
  return config;
}

Result<PackageInfo> make_package_info(std::string_view version) {
  Result<SemVer> semver = SemVer::parse(version);
  // A version that is not a semantic version stops here with the parser's error, and nothing is
  // built.
  if (!semver) return fail(semver.error());
  // The version stored is the parsed version's text, not the caller's string.
  Json values = {{"name", kProductName},
                 {"version", semver->text()},
                 {"authors", ""},
                 {"description", ""},
                 {"packageName", kPackageName}};
  return PackageInfo{std::string(kProductName), std::move(*semver), std::move(values)};
}

}  // namespace kv::app
