// The default window icon, compiled in from the 256-pixel image of icons/icon.ico.
#pragma once
#include <cstdint>
#include <span>

namespace kv::app {

inline constexpr std::size_t kIconSide = 256;

// 256 x 256 pixels, 4 bytes each (red, green, blue, alpha), rows from top to bottom:
// 262,144 bytes in read-only data.
std::span<const std::uint8_t> default_window_icon();

}  // namespace kv::app
