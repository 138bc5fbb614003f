/*
 * Reads GTK windows' state for worker threads by running each query on the event-loop thread
 * through MainThread::call, which blocks until the work has run. The lookups `find_` and `labels_`
 * run inside that call. Sizes and positions are scaled from GTK's logical units to physical pixels
 * by the widget's scale factor. A closed main thread or an unknown label gives an empty list or no
 * state.
 */
#include "platform/gtk_window_queries.hpp"

namespace kv::platform {
namespace {

// Widened to 64 bits before multiplying; for example, 1280x720 at scale 2 becomes 2560x1440.
app::PixelSize physical(int width, int height, int scale) {
  return {static_cast<std::int64_t>(width) * scale, static_cast<std::int64_t>(height) * scale};
}

app::PixelPosition physical_position(int x, int y, int scale) {
  return {static_cast<std::int64_t>(x) * scale, static_cast<std::int64_t>(y) * scale};
}

app::WindowState read_state(const WebviewWindow& window) {
  GtkWindow* gtk_window = window.window();
  GtkWidget* widget = GTK_WIDGET(gtk_window);
  const int scale = gtk_widget_get_scale_factor(widget);
  app::WindowState state;
  state.title = gtk_window_get_title(gtk_window) ? gtk_window_get_title(gtk_window) : "";
  state.scale_factor = scale;
  state.decorated = gtk_window_get_decorated(gtk_window);
  state.resizable = gtk_window_get_resizable(gtk_window);
  state.closable = gtk_window_get_deletable(gtk_window);
  state.visible = gtk_widget_get_visible(widget);
  state.focused = gtk_window_is_active(gtk_window);

  int width = 0, height = 0;
  gtk_window_get_size(gtk_window, &width, &height);
  state.inner_size = physical(width, height, scale);
  // Stays equal to the inner size unless the widget has a native window whose frame extents can
  // replace it.
  state.outer_size = state.inner_size;

  // Without a native window, the positions and window-state flags keep their defaults.
  if (GdkWindow* native = gtk_widget_get_window(widget)) {
    int x = 0, y = 0;
    // The origin is the content's corner, while the frame extents include the decorations.
    gdk_window_get_origin(native, &x, &y);
    state.inner_position = physical_position(x, y, scale);
    GdkRectangle frame;
    gdk_window_get_frame_extents(native, &frame);
    state.outer_position = physical_position(frame.x, frame.y, scale);
    state.outer_size = physical(frame.width, frame.height, scale);
    const GdkWindowState flags = gdk_window_get_state(native);
    state.maximized = flags & GDK_WINDOW_STATE_MAXIMIZED;
    state.minimized = flags & GDK_WINDOW_STATE_ICONIFIED;
    state.fullscreen = flags & GDK_WINDOW_STATE_FULLSCREEN;
    state.always_on_top = flags & GDK_WINDOW_STATE_ABOVE;
  }

  GtkAllocation area;
  gtk_widget_get_allocation(GTK_WIDGET(window.view()), &area);
  state.webview_position = physical_position(area.x, area.y, scale);
  state.webview_size = physical(area.width, area.height, scale);
  return state;
}

}  // namespace

GtkWindowQueries::GtkWindowQueries(MainThread main_thread,
                                   std::function<WebviewWindow*(std::string_view)> find,
                                   std::function<std::vector<std::string>()> labels)
    : main_thread_(std::move(main_thread)), find_(std::move(find)), labels_(std::move(labels)) {}

std::vector<std::string> GtkWindowQueries::labels() {
  std::vector<std::string> labels;
  // Capturing by reference holds up because call returns only after the work has run or the gate
  // has closed.
  main_thread_.call([&] { labels = labels_(); });
  return labels;
}

std::optional<app::WindowState> GtkWindowQueries::state(std::string_view label) {
  std::optional<app::WindowState> state;
  main_thread_.call([&] {
    // An unknown label leaves the result empty.
    if (WebviewWindow* window = find_(label)) state = read_state(*window);
  });
  return state;
}

}  // namespace kv::platform
