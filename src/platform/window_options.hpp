// Applies a window record's options to a GTK window before it is shown.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>
#include <span>

#include "app/window_config.hpp"

namespace kv::platform {

void apply_window_options(GtkWindow* window, const app::WindowConfig& config);
// `rgba` is 256 x 256 RGBA, rows top to bottom; it must outlive the window.
void set_window_icon(GtkWindow* window, std::span<const std::uint8_t> rgba);

}  // namespace kv::platform
