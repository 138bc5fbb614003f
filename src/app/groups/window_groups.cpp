/*
 * Builds the "window" and "webview" groups as tables of read-only commands over a WindowQueries.
 * Most commands go through query, which picks the target window, fetches one WindowState snapshot
 * and converts a single field to JSON. The listing commands read only the labels. Every handler
 * holds a shared pointer to the same WindowQueries, which keeps it alive as long as any handler
 * exists.
 */
#include "app/groups/window_groups.hpp"

#include "app/groups/table_group.hpp"

namespace kv::app {
namespace {

// Sizes and positions become objects; a 2400 by 1600 size gives {"width": 2400, "height": 1600}.
Json to_json(PixelSize size) { return {{"width", size.width}, {"height", size.height}}; }
Json to_json(PixelPosition position) { return {{"x", position.x}, {"y", position.y}}; }

// The window a query is about: the one named in `label`, else the caller's own.
std::string target_label(const Json& args, const CommandContext& context) {
  auto label = args.find("label");
  // A label that is absent or not a string falls back to the calling window, so {"label": 5} asks
  // about the caller.
  if (label != args.end() && label->is_string()) return label->get<std::string>();
  return context.window_label;
}

// Turns a reading of a window's state into a command of the table.
template <class Read>
TableGroup::Command query(std::shared_ptr<WindowQueries> windows, Read read) {
  return [windows = std::move(windows), read](const Json& args,
                                              const CommandContext& context) -> Reply {
    std::string label = target_label(args, context);
    // Each command takes its own snapshot and waits for the event-loop thread, so two commands
    // issued one after the other may see different states.
    auto state = windows->state(label);
    // A label that names no window, or a window closed since, fails with the label in the message
    // instead of returning null.
    if (!state) return fail("window not found: " + label);
    return Json(read(*state));
  };
}

}  // namespace

std::shared_ptr<CommandGroup> make_window_group(std::shared_ptr<WindowQueries> windows) {
  auto w = windows;
  return std::make_shared<TableGroup>(
      "window",
      TableGroup::Table{
          {"get_all_windows",
           [w](const Json&, const CommandContext&) -> Reply { return Json(w->labels()); }},
          {"title", query(w, [](const WindowState& s) { return Json(s.title); })},
          {"inner_size", query(w, [](const WindowState& s) { return to_json(s.inner_size); })},
          {"outer_size", query(w, [](const WindowState& s) { return to_json(s.outer_size); })},
          {"inner_position",
           query(w, [](const WindowState& s) { return to_json(s.inner_position); })},
          {"outer_position",
           query(w, [](const WindowState& s) { return to_json(s.outer_position); })},
          {"scale_factor", query(w, [](const WindowState& s) { return Json(s.scale_factor); })},
          {"is_maximized", query(w, [](const WindowState& s) { return Json(s.maximized); })},
          {"is_minimized", query(w, [](const WindowState& s) { return Json(s.minimized); })},
          {"is_fullscreen", query(w, [](const WindowState& s) { return Json(s.fullscreen); })},
          {"is_focused", query(w, [](const WindowState& s) { return Json(s.focused); })},
          {"is_decorated", query(w, [](const WindowState& s) { return Json(s.decorated); })},
          {"is_resizable", query(w, [](const WindowState& s) { return Json(s.resizable); })},
          {"is_visible", query(w, [](const WindowState& s) { return Json(s.visible); })},
          {"is_closable", query(w, [](const WindowState& s) { return Json(s.closable); })},
          {"is_always_on_top",
           query(w, [](const WindowState& s) { return Json(s.always_on_top); })},
      });
}

std::shared_ptr<CommandGroup> make_webview_group(std::shared_ptr<WindowQueries> windows) {
  auto w = windows;
  return std::make_shared<TableGroup>(
      "webview",
      TableGroup::Table{
          // One webview per window, labelled like its window.
          {"get_all_webviews",
           [w](const Json&, const CommandContext&) -> Reply {
             Json all = Json::array();
             for (const auto& label : w->labels()) {
               // Each webview reports its window's label twice: for a window "main", the entry is
               // {"label": "main", "windowLabel": "main"}.
               all.push_back({{"label", label}, {"windowLabel", label}});
             }
             return all;
           }},
          {"webview_position",
           query(w, [](const WindowState& s) { return to_json(s.webview_position); })},
          {"webview_size", query(w, [](const WindowState& s) { return to_json(s.webview_size); })},
      });
}

}  // namespace kv::app
