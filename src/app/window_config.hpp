// The window record: the options of a window that the host applies, read from the
// window's option table, where every option it is given is kept as data.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"
#include "core/scheme.hpp"

namespace kv::app {

struct WindowConfig {
  std::string label{kMainWindow};
  bool create = true;
  std::string url{kIndexPage};  // a page key of the embedded table, without the leading "/"
  bool center = false;
  std::optional<double> x;
  std::optional<double> y;
  double width = 800.0;
  double height = 600.0;
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  bool resizable = true;
  bool closable = true;
  std::string title = "kv-analyser";
  bool fullscreen = false;
  bool focus = true;
  bool focusable = true;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_bottom = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool skip_taskbar = false;

  bool operator==(const WindowConfig&) const = default;
};

// The record of the options the host applies, from a window's option table: an option the
// table leaves out or sets to null keeps the record's default.
WindowConfig window_from_options(const Json& options);

}  // namespace kv::app
