// What a Windows build of the host puts into the executable's resources. Kept as data
// beside the configuration it comes from; a GTK build has no such resources.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace kv::app::windows_resources {

struct VersionResource {
  std::array<std::uint16_t, 4> fileVersion;
  std::array<std::uint16_t, 4> productVersion;
  std::string_view fileVersionText;
  std::string_view productVersionText;
  std::string_view productName;
  std::string_view fileDescription;
  std::string_view companyName;
};

inline constexpr VersionResource kVersion{{0, 1, 0, 0},  {0, 1, 0, 0},  "0.1.0",   "0.1.0",
                                          "kv-analyser", "kv-analyser", "korvatek"};

// The task dialog shown when the webview runtime is missing needs the common controls v6.
struct ManifestDependency {
  std::string_view name;
  std::string_view version;
};

inline constexpr ManifestDependency kCommonControls{"Microsoft.Windows.Common-Controls", "6.0.0.0"};

// The icon group's images, all 32-bit, made from icons/icon.ico.
inline constexpr std::array<int, 6> kIconSizes{256, 128, 64, 48, 32, 16};

}  // namespace kv::app::windows_resources
