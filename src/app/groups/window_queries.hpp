// What the "window" and "webview" groups may ask about the host's windows. The platform
// answers on the thread of the event loop; callers are worker threads and wait.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::app {

// Physical pixels: logical pixels times the scale factor.
struct PixelSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};
struct PixelPosition {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// A snapshot of one window and its webview, taken in one visit to the event-loop thread.
struct WindowState {
  std::string title;
  PixelPosition inner_position, outer_position;
  PixelSize inner_size, outer_size;
  PixelPosition webview_position;  // inside the window
  PixelSize webview_size;
  double scale_factor = 1.0;
  bool maximized = false, minimized = false, fullscreen = false, focused = false;
  bool decorated = false, resizable = false, visible = false, closable = false;
  bool always_on_top = false;
};

class WindowQueries {
 public:
  virtual ~WindowQueries() = default;
  virtual std::vector<std::string> labels() = 0;
  // Nothing when no window has the label (any more).
  virtual std::optional<WindowState> state(std::string_view label) = 0;
};

}  // namespace kv::app
