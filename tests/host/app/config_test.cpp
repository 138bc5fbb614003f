/*
 * Checks the configuration records. main_window() is compared with a hand-built record and its
 * field values are read, and a default WindowConfig is checked. window_from_options is shown
 * reading a record from the option table of main_window_options. Per-plugin settings are looked up
 * in make_config(), and make_package_info's version is parsed and ordered as a semantic version.
 * The option table also carries options the window record does not hold, which are checked only as
 * table values.
 */
#include "app/config.hpp"

#include <gtest/gtest.h>

#include <map>

namespace kv::app {
namespace {

// main_window() equals a default record with only these four fields set. Changing resizable breaks
// the equality, so comparison covers that field too.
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
  EXPECT_TRUE(main.resizable && main.closable);
  EXPECT_TRUE(main.decorations && main.visible && main.focus && main.focusable);
  EXPECT_FALSE(main.fullscreen || main.maximized || main.always_on_top || main.always_on_bottom ||
               main.skip_taskbar || main.visible_on_all_workspaces);

  // The options the host keeps as data only.
  const Json& options = main_window_options();
  const auto option = [&](std::string_view name) { return options.at(std::string(name)); };
  // Each name must be present in the table and hold exactly true; the streamed name tells which
  // one failed.
  for (std::string_view name : {"maximizable", "minimizable", "shadow", "dragDropEnabled",
                                "allowLinkPreview", "generalAutofillEnabled"}) {
    EXPECT_EQ(option(name), true) << name;
  }
  for (std::string_view name :
       {"transparent", "contentProtected", "incognito", "zoomHotkeysEnabled",
        "browserExtensionsEnabled", "javascriptDisabled", "useHttpsScheme", "hiddenTitle",
        "acceptFirstMouse", "disableInputAccessoryView"}) {
    EXPECT_EQ(option(name), false) << name;
  }
  // devtools is stored as null, not as false.
  EXPECT_EQ(option("devtools"), nullptr);
  EXPECT_EQ(option("scrollBarStyle"), "default");
  EXPECT_EQ(option("titleBarStyle"), "visible");
}

// RecordIsReadFromTheOptionTable relies on this default height of 600 when the height entry is
// removed.
TEST(WindowConfig, DefaultSizeIs800By600) {
  const WindowConfig defaults;
  EXPECT_EQ(defaults.width, 800.0);
  EXPECT_EQ(defaults.height, 600.0);
  EXPECT_FALSE(defaults.center);
}

// The record takes each option it applies from the table entry of the same name; a null or
// missing entry keeps the record's default.
TEST(WindowConfig, RecordIsReadFromTheOptionTable) {
  // Starting from the main window table, so untouched entries such as width 1200 carry over.
  Json options = main_window_options();
  options["title"] = "other";
  options["minWidth"] = 300;
  options["alwaysOnTop"] = true;
  options["skipTaskbar"] = true;
  // A null label keeps the default "main", and the erased height falls back to 600 while the width
  // stays at 1200.
  options["label"] = nullptr;
  options.erase("height");
  const WindowConfig window = window_from_options(options);
  EXPECT_EQ(window.title, "other");
  EXPECT_EQ(window.min_width, 300.0);
  EXPECT_TRUE(window.always_on_top);
  EXPECT_TRUE(window.skip_taskbar);
  EXPECT_EQ(window.label, "main");
  EXPECT_EQ(window.width, 1200.0);
  EXPECT_EQ(window.height, 600.0);
}

// Lookup is exact and case-sensitive. "Shell", the empty name and a plugin with no entry (dialog)
// all give null, while opener's empty settings stay an object rather than turning into null.
TEST(PluginSettings, GivesEachPluginItsEntryOrNull) {
  const Config config = make_config();
  const std::vector<std::pair<std::string, Json>> cases{
      {"shell", Json{{"open", true}}}, {"opener", Json::object()},
      {"dialog", Json(nullptr)},       {"", Json(nullptr)},
      {"Shell", Json(nullptr)},
  };
  for (const auto& [plugin, settings] : cases) {
    EXPECT_EQ(config.plugin_settings.lookup(plugin), settings) << plugin;
  }
  EXPECT_TRUE(config.plugin_settings.lookup("opener").is_object());
}

// values holds the package's text fields, with empty strings for authors and description.
TEST(PackageInfo, ReadsTheVersionAsASemanticVersion) {
  const Result<PackageInfo> package = make_package_info();
  ASSERT_TRUE(package.ok()) << package.error();
  EXPECT_EQ(package->name, "kv-analyser");
  EXPECT_EQ(package->values["name"], "kv-analyser");
  EXPECT_EQ(package->values["version"], "0.1.0");
  EXPECT_EQ(package->values["packageName"], "korva-system");
  EXPECT_EQ(package->values["authors"], "");
  EXPECT_EQ(package->values["description"], "");
  EXPECT_EQ(package->version.major, 0u);
  EXPECT_EQ(package->version.minor, 1u);
  EXPECT_EQ(package->version.patch, 0u);
  EXPECT_TRUE(package->version.pre.empty() && package->version.build.empty());
  EXPECT_LT(package->version, *SemVer::parse("0.10.0"));
  EXPECT_LT(package->version, *SemVer::parse("0.2.0"));
  // Text order would put "0.1.0" before "0.1.0-rc.1"; a release ranks above its pre-release.
  EXPECT_GT(package->version, *SemVer::parse("0.1.0-rc.1"));
  // Fields compare as numbers: text order would put "0.9.0" after "0.10.0", since '9' sorts above
  // '1'.
  EXPECT_LT(*SemVer::parse("0.9.0"), *SemVer::parse("0.10.0"));
}

}  // namespace
}  // namespace kv::app
