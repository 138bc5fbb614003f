// The window record: every option a window of the host can be given, with the value an
// option takes when a record leaves it out.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"

namespace kv::app {

enum class Theme { light, dark };
enum class TitleBarStyle { visible, transparent, overlay };
enum class ScrollBarStyle { standard, fluentOverlay };  // "default" and "fluentOverlay"
enum class BackgroundThrottling { disabled, suspend, throttle };

struct Position {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const Position&) const = default;
};

struct Color {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  bool operator==(const Color&) const = default;
};

struct WindowConfig {
  std::string label = "main";
  bool create = true;
  std::string url = "index.html";  // a page key of the embedded table, without the leading "/"
  std::optional<std::string> userAgent;
  bool dragDropEnabled = true;
  bool center = false;
  std::optional<double> x;
  std::optional<double> y;
  double width = 800.0;
  double height = 600.0;
  std::optional<double> minWidth;
  std::optional<double> minHeight;
  std::optional<double> maxWidth;
  std::optional<double> maxHeight;
  std::optional<Json> preventOverflow;  // true, or a margin {"width", "height"}
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "kv-analyser";
  bool fullscreen = false;
  bool focus = true;
  bool focusable = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool alwaysOnBottom = false;
  bool alwaysOnTop = false;
  bool visibleOnAllWorkspaces = false;
  bool contentProtected = false;
  bool skipTaskbar = false;
  std::optional<std::string> windowClassname;
  std::optional<Theme> theme;
  TitleBarStyle titleBarStyle = TitleBarStyle::visible;
  std::optional<Position> trafficLightPosition;
  bool hiddenTitle = false;
  bool acceptFirstMouse = false;
  std::optional<std::string> tabbingIdentifier;
  std::optional<std::string> additionalBrowserArgs;
  bool shadow = true;
  std::optional<Json> windowEffects;
  bool incognito = false;
  std::optional<std::string> parent;  // label of the parent window
  std::optional<std::string> proxyUrl;
  bool zoomHotkeysEnabled = false;
  bool browserExtensionsEnabled = false;
  bool useHttpsScheme = false;
  std::optional<bool> devtools;
  std::optional<Color> backgroundColor;
  std::optional<BackgroundThrottling> backgroundThrottling;
  bool javascriptDisabled = false;
  bool allowLinkPreview = true;
  bool disableInputAccessoryView = false;
  std::optional<std::string> dataDirectory;
  std::optional<std::array<std::uint8_t, 16>> dataStoreIdentifier;
  ScrollBarStyle scrollBarStyle = ScrollBarStyle::standard;
  std::optional<std::string> activityName;
  std::optional<std::string> createdByActivityName;
  std::optional<std::string> requestedBySceneIdentifier;
  bool generalAutofillEnabled = true;

  // The option keys, in the order of the fields above.
  static const std::array<std::string_view, 61>& option_names();

  bool operator==(const WindowConfig&) const = default;
};

}  // namespace kv::app
