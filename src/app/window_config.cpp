/*
 * Turns a window's JSON option table into a WindowConfig. The table's camelCase keys are mapped
 * one by one to record fields, each through the read() helper, which leaves the field's default
 * when the key is absent or null. Keys not listed are ignored.
 */
#include "app/window_config.hpp"

namespace kv::app {
namespace {

template <class T>
struct Stored {
  using type = T;
};
// For an optional field, the JSON value is read as the inner type and then assigned, which engages
// the optional; "x": 10 gives x == 10.0.
template <class T>
struct Stored<std::optional<T>> {
  using type = T;
};

// The option's value into `field`, unless the table leaves it out or sets it to null.
template <class T>
void read(const Json& options, std::string_view name, T& field) {
  const auto it = options.find(name);
  // nlohmann's find returns end() on a non-object, so such a table leaves every default. A value
  // of the wrong JSON type makes get throw the library's type error instead of keeping the
  // default.
  if (it != options.end() && !it->is_null()) field = it->get<typename Stored<T>::type>();
}

}  // namespace

WindowConfig window_from_options(const Json& options) {
  WindowConfig window;
  // The table keys are the camelCase names; each is copied into the snake_case field of the same
  // meaning.
  read(options, "label", window.label);
  read(options, "create", window.create);
  read(options, "url", window.url);
  read(options, "center", window.center);
  read(options, "x", window.x);
  read(options, "y", window.y);
  read(options, "width", window.width);
  read(options, "height", window.height);
  read(options, "minWidth", window.min_width);
  read(options, "minHeight", window.min_height);
  read(options, "maxWidth", window.max_width);
  read(options, "maxHeight", window.max_height);
  read(options, "resizable", window.resizable);
  read(options, "closable", window.closable);
  read(options, "title", window.title);
  read(options, "fullscreen", window.fullscreen);
  read(options, "focus", window.focus);
  read(options, "focusable", window.focusable);
  read(options, "maximized", window.maximized);
  read(options, "visible", window.visible);
  read(options, "decorations", window.decorations);
  read(options, "alwaysOnBottom", window.always_on_bottom);
  read(options, "alwaysOnTop", window.always_on_top);
  read(options, "visibleOnAllWorkspaces", window.visible_on_all_workspaces);
  read(options, "skipTaskbar", window.skip_taskbar);
  return window;
}

}  // namespace kv::app
