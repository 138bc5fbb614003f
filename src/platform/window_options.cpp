/*
 * Maps a window record onto a GTK window: logical sizes and positions are rounded to whole pixels,
 * size limits become geometry hints, and the record's flags become the window's settings. Raw RGBA
 * bytes of the expected size become the window icon.
 */
#include "platform/window_options.hpp"

#include "app/icon.hpp"
#include "platform/handles.hpp"

namespace kv::platform {
namespace {

// Adds a half and truncates: 799.5 becomes 800, and a negative value such as -0.7 becomes 0.
int pixels(double logical) { return static_cast<int>(logical + 0.5); }

void apply_size_limits(GtkWindow* window, const app::WindowConfig& config) {
  GdkGeometry geometry{};
  int hints = 0;
  // When only one minimum is set, the other is 0, so a min_width of 400 alone gives 400 x 0.
  if (config.min_width || config.min_height) {
    geometry.min_width = pixels(config.min_width.value_or(0.0));
    geometry.min_height = pixels(config.min_height.value_or(0.0));
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (config.max_width || config.max_height) {
    // An unset maximum becomes G_MAXSHORT, so one side can be limited while the other stays free.
    geometry.max_width = config.max_width ? pixels(*config.max_width) : G_MAXSHORT;
    geometry.max_height = config.max_height ? pixels(*config.max_height) : G_MAXSHORT;
    hints |= GDK_HINT_MAX_SIZE;
  }
  // Without any limit no hints are set.
  if (hints)
    gtk_window_set_geometry_hints(window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
}

}  // namespace

void apply_window_options(GtkWindow* window, const app::WindowConfig& config) {
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_default_size(window, pixels(config.width), pixels(config.height));
  apply_size_limits(window, config);
  // A position needs both coordinates; with only one set, centering applies if asked for.
  if (config.x && config.y) {
    gtk_window_move(window, pixels(*config.x), pixels(*config.y));
  } else if (config.center) {
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  }
  gtk_window_set_resizable(window, config.resizable);
  gtk_window_set_decorated(window, config.decorations);
  gtk_window_set_deletable(window, config.closable);
  gtk_window_set_keep_above(window, config.always_on_top);
  gtk_window_set_keep_below(window, config.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar);
  gtk_window_set_focus_on_map(window, config.focus);
  gtk_window_set_accept_focus(window, config.focusable);
  if (config.visible_on_all_workspaces) gtk_window_stick(window);
  if (config.maximized) gtk_window_maximize(window);
  if (config.fullscreen) gtk_window_fullscreen(window);
}

void set_window_icon(GtkWindow* window, std::span<const std::uint8_t> rgba) {
  // A buffer of any other size is ignored and the window keeps no icon.
  if (rgba.size() != app::kIconSide * app::kIconSide * 4) return;
  const int side = static_cast<int>(app::kIconSide);
  // The stride of side * 4 means four bytes per pixel with no row padding, and no free function is
  // given, so the pixbuf reads the caller's bytes in place.
  ObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, side,
                                                     side, side * 4, nullptr, nullptr));
  gtk_window_set_icon(window, icon.get());
}

}  // namespace kv::platform
