#include "app/config.hpp"

#include <gtest/gtest.h>

#include <map>

namespace kv::app {
namespace {

TEST(WindowConfig, TitleSizeAndCentreAloneMakeTheMainWindow) {
  WindowConfig window;
  window.title = "KV ANALYSER";
  window.width = 1200.0;
  window.height = 800.0;
  window.center = true;
  EXPECT_EQ(window, main_window());

  WindowConfig other = window;
  other.resizable = false;
  EXPECT_NE(other, main_window());
}

TEST(WindowConfig, MainWindowValues) {
  const WindowConfig main = main_window();
  EXPECT_EQ(main.label, "main");
  EXPECT_TRUE(main.create);
  EXPECT_EQ(main.url, "index.html");
  EXPECT_EQ(main.title, "KV ANALYSER");
  EXPECT_EQ(main.width, 1200.0);
  EXPECT_EQ(main.height, 800.0);
  EXPECT_TRUE(main.center);
  EXPECT_EQ(main.x, std::nullopt);
  EXPECT_EQ(main.y, std::nullopt);
  EXPECT_TRUE(main.resizable && main.maximizable && main.minimizable && main.closable);
  EXPECT_TRUE(main.decorations && main.visible && main.focus && main.focusable && main.shadow &&
              main.dragDropEnabled);
  EXPECT_FALSE(main.fullscreen || main.maximized || main.transparent || main.alwaysOnTop ||
               main.alwaysOnBottom || main.skipTaskbar || main.contentProtected ||
               main.visibleOnAllWorkspaces);
  EXPECT_FALSE(main.incognito || main.zoomHotkeysEnabled || main.browserExtensionsEnabled ||
               main.javascriptDisabled || main.useHttpsScheme);
  EXPECT_EQ(main.devtools, std::nullopt);
  EXPECT_TRUE(main.allowLinkPreview && main.generalAutofillEnabled);
  EXPECT_FALSE(main.hiddenTitle || main.acceptFirstMouse || main.disableInputAccessoryView);
  EXPECT_EQ(main.scrollBarStyle, ScrollBarStyle::standard);
  EXPECT_EQ(main.titleBarStyle, TitleBarStyle::visible);
}

TEST(WindowConfig, DefaultSizeIs800By600) {
  const WindowConfig defaults;
  EXPECT_EQ(defaults.width, 800.0);
  EXPECT_EQ(defaults.height, 600.0);
  EXPECT_FALSE(defaults.center);
}

// The option names follow the record's fields one for one: binding all 61 fields only
// compiles when the record has exactly 61, and each name must sit at its field's place.
TEST(WindowConfig, OptionNamesFollowTheFields) {
  WindowConfig w;
  auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
         f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37,
         f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55,
         f56, f57, f58, f59, f60] = w;
  const std::vector<const void*> in_order{
      &f0,  &f1,  &f2,  &f3,  &f4,  &f5,  &f6,  &f7,  &f8,  &f9,  &f10, &f11, &f12,
      &f13, &f14, &f15, &f16, &f17, &f18, &f19, &f20, &f21, &f22, &f23, &f24, &f25,
      &f26, &f27, &f28, &f29, &f30, &f31, &f32, &f33, &f34, &f35, &f36, &f37, &f38,
      &f39, &f40, &f41, &f42, &f43, &f44, &f45, &f46, &f47, &f48, &f49, &f50, &f51,
      &f52, &f53, &f54, &f55, &f56, &f57, &f58, &f59, &f60};
  const std::map<std::string_view, const void*> by_name{
      {"label", &w.label},
      {"create", &w.create},
      {"url", &w.url},
      {"userAgent", &w.userAgent},
      {"dragDropEnabled", &w.dragDropEnabled},
      {"center", &w.center},
      {"x", &w.x},
      {"y", &w.y},
      {"width", &w.width},
      {"height", &w.height},
      {"minWidth", &w.minWidth},
      {"minHeight", &w.minHeight},
      {"maxWidth", &w.maxWidth},
      {"maxHeight", &w.maxHeight},
      {"preventOverflow", &w.preventOverflow},
      {"resizable", &w.resizable},
      {"maximizable", &w.maximizable},
      {"minimizable", &w.minimizable},
      {"closable", &w.closable},
      {"title", &w.title},
      {"fullscreen", &w.fullscreen},
      {"focus", &w.focus},
      {"focusable", &w.focusable},
      {"transparent", &w.transparent},
      {"maximized", &w.maximized},
      {"visible", &w.visible},
      {"decorations", &w.decorations},
      {"alwaysOnBottom", &w.alwaysOnBottom},
      {"alwaysOnTop", &w.alwaysOnTop},
      {"visibleOnAllWorkspaces", &w.visibleOnAllWorkspaces},
      {"contentProtected", &w.contentProtected},
      {"skipTaskbar", &w.skipTaskbar},
      {"windowClassname", &w.windowClassname},
      {"theme", &w.theme},
      {"titleBarStyle", &w.titleBarStyle},
      {"trafficLightPosition", &w.trafficLightPosition},
      {"hiddenTitle", &w.hiddenTitle},
      {"acceptFirstMouse", &w.acceptFirstMouse},
      {"tabbingIdentifier", &w.tabbingIdentifier},
      {"additionalBrowserArgs", &w.additionalBrowserArgs},
      {"shadow", &w.shadow},
      {"windowEffects", &w.windowEffects},
      {"incognito", &w.incognito},
      {"parent", &w.parent},
      {"proxyUrl", &w.proxyUrl},
      {"zoomHotkeysEnabled", &w.zoomHotkeysEnabled},
      {"browserExtensionsEnabled", &w.browserExtensionsEnabled},
      {"useHttpsScheme", &w.useHttpsScheme},
      {"devtools", &w.devtools},
      {"backgroundColor", &w.backgroundColor},
      {"backgroundThrottling", &w.backgroundThrottling},
      {"javascriptDisabled", &w.javascriptDisabled},
      {"allowLinkPreview", &w.allowLinkPreview},
      {"disableInputAccessoryView", &w.disableInputAccessoryView},
      {"dataDirectory", &w.dataDirectory},
      {"dataStoreIdentifier", &w.dataStoreIdentifier},
      {"scrollBarStyle", &w.scrollBarStyle},
      {"activityName", &w.activityName},
      {"createdByActivityName", &w.createdByActivityName},
      {"requestedBySceneIdentifier", &w.requestedBySceneIdentifier},
      {"generalAutofillEnabled", &w.generalAutofillEnabled},
  };
  const auto& names = WindowConfig::option_names();
  ASSERT_EQ(names.size(), 61u);
  ASSERT_EQ(by_name.size(), 61u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(by_name.contains(names[i])) << names[i];
    EXPECT_EQ(by_name.at(names[i]), in_order[i]) << names[i] << " is not field " << i;
  }
  EXPECT_EQ(names.front(), "label");
  EXPECT_EQ(names[19], "title");
  EXPECT_EQ(names.back(), "generalAutofillEnabled");
}

TEST(PluginSettings, GivesEachPluginItsEntryOrNull) {
  const Result<Config> config = make_config();
  ASSERT_TRUE(config.ok()) << config.error();
  const std::vector<std::pair<std::string, Json>> cases{
      {"shell", Json{{"open", true}}}, {"opener", Json::object()},
      {"dialog", Json(nullptr)},       {"", Json(nullptr)},
      {"Shell", Json(nullptr)},
  };
  for (const auto& [plugin, settings] : cases) {
    EXPECT_EQ(config->pluginSettings.lookup(plugin), settings) << plugin;
  }
  EXPECT_TRUE(config->pluginSettings.lookup("opener").is_object());
}

TEST(Config, CarriesTheCompiledInValues) {
  const Result<Config> config = make_config();
  ASSERT_TRUE(config.ok()) << config.error();
  EXPECT_EQ(config->productName, "kv-analyser");
  EXPECT_EQ(config->version, "0.1.0");
  EXPECT_EQ(config->identifier, "com.korvatek.license");
  EXPECT_EQ(config->build.devServerUrl.scheme, "http");
  EXPECT_EQ(config->build.devServerUrl.host, "localhost");
  EXPECT_EQ(config->build.devServerUrl.port, 1420);
  EXPECT_EQ(config->build.devServerUrl.path, "/");
  EXPECT_EQ(config->build.pageFolder, std::filesystem::path("../dist"));
  EXPECT_EQ(config->app.windows, std::vector<WindowConfig>{main_window()});
  EXPECT_TRUE(config->app.globalBridge);
  EXPECT_EQ(config->app.contentSecurityPolicy, std::nullopt);
  EXPECT_FALSE(config->app.isolation);
  EXPECT_EQ(config->app.trayIcon, std::nullopt);
  EXPECT_EQ(config->bundle.bundleIcons, std::vector<std::string>{"icons/icon.ico"});
  EXPECT_EQ(config->bundle.webviewInstallMode.kind, WebviewInstallMode::Kind::downloadBootstrapper);
  EXPECT_TRUE(config->bundle.webviewInstallMode.silent);
}

TEST(Config, FailsWhenTheDevelopmentServerAddressDoesNotParse) {
  const Result<Config> config = make_config("http://localhost:1420000/");
  ASSERT_FALSE(config.ok());
  EXPECT_EQ(config.error(), "invalid URL `http://localhost:1420000/`: invalid port number");
}

TEST(PackageInfo, ReadsTheVersionAsASemanticVersion) {
  const Result<PackageInfo> package = make_package_info();
  ASSERT_TRUE(package.ok()) << package.error();
  EXPECT_EQ(package->name, "kv-analyser");
  EXPECT_EQ(package->packageName, "korva-system");
  EXPECT_EQ(package->authors, "");
  EXPECT_EQ(package->description, "");
  EXPECT_EQ(package->version.major, 0u);
  EXPECT_EQ(package->version.minor, 1u);
  EXPECT_EQ(package->version.patch, 0u);
  EXPECT_TRUE(package->version.pre.empty() && package->version.build.empty());
  EXPECT_LT(package->version, *SemVer::parse("0.10.0"));
  EXPECT_LT(package->version, *SemVer::parse("0.2.0"));
  // Text order would put "0.1.0" before "0.1.0-rc.1"; a release ranks above its pre-release.
  EXPECT_GT(package->version, *SemVer::parse("0.1.0-rc.1"));
  EXPECT_LT(*SemVer::parse("0.9.0"), *SemVer::parse("0.10.0"));
}

}  // namespace
}  // namespace kv::app
