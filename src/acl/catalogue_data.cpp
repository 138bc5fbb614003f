/*
 * Holds the compiled-in rows of every catalogue entry as constant arrays and hands them out only
 * through catalogue_entries. Each entry row joins a key to spans over its command rows, its scope
 * permissions and the full identifiers of the sets it includes. The grants code walks these spans:
 * each command with a nonzero place becomes a "plugin:<group>|<command>" key, and each included
 * set is expanded by its key in turn.
 */
#include "acl/catalogue_data.hpp"

namespace kv::acl::data {
namespace {

// Eight of these fifteen commands are in the default set, using places 1 to 8 once each, with
// "version" first and "name" second. Rows with 0, such as "app_hide", get no key when the default
// set is expanded.
constexpr CommandRow kApp[] = {
    {"app_hide", 0},
    {"app_show", 0},
    {"bundle_type", 5},
    {"default_window_icon", 0},
    {"fetch_data_store_identifiers", 0},
    {"identifier", 4},
    {"name", 2},
    {"register_listener", 6},
    {"remove_data_store", 0},
    {"remove_listener", 7},
    {"set_app_theme", 0},
    {"set_dock_visibility", 0},
    {"supports_multiple_windows", 8},
    {"toolkit_version", 3},
    {"version", 1},
};

constexpr CommandRow kEvent[] = {
    {"emit", 3},
    {"emit_to", 4},
    {"listen", 1},
    {"unlisten", 2},
};

constexpr CommandRow kImage[] = {
    {"from_bytes", 2}, {"from_path", 3}, {"new", 1}, {"rgba", 4}, {"size", 5},
};

// All 22 menu commands have a place. The place fixes their order within the set, while the rows
// themselves stay sorted by name.
constexpr CommandRow kMenu[] = {
    {"append", 2},
    {"create_default", 10},
    {"get", 8},
    {"insert", 4},
    {"is_checked", 20},
    {"is_enabled", 15},
    {"items", 7},
    {"new", 1},
    {"popup", 9},
    {"prepend", 3},
    {"remove", 5},
    {"remove_at", 6},
    {"set_accelerator", 17},
    {"set_as_app_menu", 11},
    {"set_as_help_menu_for_nsapp", 19},
    {"set_as_window_menu", 12},
    {"set_as_windows_menu_for_nsapp", 18},
    {"set_checked", 21},
    {"set_enabled", 16},
    {"set_icon", 22},
    {"set_text", 14},
    {"text", 13},
};

// Rows are read left to right, still in byte order of the names, and all eight have a place.
constexpr CommandRow kPath[] = {
    {"basename", 7}, {"dirname", 5},   {"extname", 6}, {"is_absolute", 8},
    {"join", 4},     {"normalize", 3}, {"resolve", 2}, {"resolve_directory", 1},
};

constexpr CommandRow kResources[] = {
    {"close", 1},
};

constexpr CommandRow kTray[] = {
    {"get_by_id", 2},
    {"new", 1},
    {"remove_by_id", 3},
    {"set_icon", 4},
    {"set_icon_as_template", 10},
    {"set_icon_with_as_template", 11},
    {"set_menu", 5},
    {"set_show_menu_on_left_click", 12},
    {"set_temp_dir_path", 9},
    {"set_title", 7},
    {"set_tooltip", 6},
    {"set_visible", 8},
};

// Only get_all_webviews, webview_position, webview_size and internal_toggle_devtools (places 1 to
// 4) are in the default set.
constexpr CommandRow kWebview[] = {
    {"clear_all_browsing_data", 0},
    {"create_webview", 0},
    {"create_webview_window", 0},
    {"get_all_webviews", 1},
    {"internal_toggle_devtools", 4},
    {"print", 0},
    {"reparent", 0},
    {"set_webview_auto_resize", 0},
    {"set_webview_background_color", 0},
    {"set_webview_focus", 0},
    {"set_webview_position", 0},
    {"set_webview_size", 0},
    {"set_webview_zoom", 0},
    {"webview_close", 0},
    {"webview_hide", 0},
    {"webview_position", 2},
    {"webview_show", 0},
    {"webview_size", 3},
};

// The 28 queries carry places 1 to 28, and every command with 0 stays out of the default set.
// "internal_toggle_maximize" sorts before "is_always_on_top" because 'n' comes before 's'.
constexpr CommandRow kWindow[] = {
    {"activity_name", 26},
    {"available_monitors", 22},
    {"center", 0},
    {"close", 0},
    {"create", 0},
    {"current_monitor", 19},
    {"cursor_position", 23},
    {"destroy", 0},
    {"get_all_windows", 1},
    {"hide", 0},
    {"inner_position", 3},
    {"inner_size", 5},
    {"internal_toggle_maximize", 28},
    {"is_always_on_top", 25},
    {"is_closable", 15},
    {"is_decorated", 11},
    {"is_enabled", 17},
    {"is_focused", 10},
    {"is_fullscreen", 7},
    {"is_maximizable", 13},
    {"is_maximized", 9},
    {"is_minimizable", 14},
    {"is_minimized", 8},
    {"is_resizable", 12},
    {"is_visible", 16},
    {"maximize", 0},
    {"minimize", 0},
    {"monitor_from_point", 21},
    {"outer_position", 4},
    {"outer_size", 6},
    {"primary_monitor", 20},
    {"request_user_attention", 0},
    {"scale_factor", 2},
    {"scene_identifier", 27},
    {"set_always_on_bottom", 0},
    {"set_always_on_top", 0},
    {"set_background_color", 0},
    {"set_badge_count", 0},
    {"set_badge_label", 0},
    {"set_closable", 0},
    {"set_content_protected", 0},
    {"set_cursor_grab", 0},
    {"set_cursor_icon", 0},
    {"set_cursor_position", 0},
    {"set_cursor_visible", 0},
    {"set_decorations", 0},
    {"set_effects", 0},
    {"set_enabled", 0},
    {"set_focus", 0},
    {"set_focusable", 0},
    {"set_fullscreen", 0},
    {"set_icon", 0},
    {"set_ignore_cursor_events", 0},
    {"set_max_size", 0},
    {"set_maximizable", 0},
    {"set_min_size", 0},
    {"set_minimizable", 0},
    {"set_overlay_icon", 0},
    {"set_position", 0},
    {"set_progress_bar", 0},
    {"set_resizable", 0},
    {"set_shadow", 0},
    {"set_simple_fullscreen", 0},
    {"set_size", 0},
    {"set_size_constraints", 0},
    {"set_skip_taskbar", 0},
    {"set_theme", 0},
    {"set_title", 0},
    {"set_title_bar_style", 0},
    {"set_visible_on_all_workspaces", 0},
    {"show", 0},
    {"start_dragging", 0},
    {"start_resize_dragging", 0},
    {"theme", 24},
    {"title", 18},
    {"toggle_maximize", 0},
    {"unmaximize", 0},
    {"unminimize", 0},
};

// "opener" has no "core:" prefix, so its keys use the whole key as the group, for example
// "plugin:opener|open_url". "open_path" has place 0 and is left out.
constexpr CommandRow kOpener[] = {
    {"open_path", 0},
    {"open_url", 1},
    {"reveal_item_in_dir", 2},
};

// The addresses the opener may hand to the desktop unless told otherwise, in the order
// they are tried.
constexpr std::string_view kDefaultUrls[] = {"mailto:*", "tel:*", "http://*", "https://*"};
// Place 3 follows open_url (1) and reveal_item_in_dir (2). Expanding the default set therefore
// adds all four patterns, each as a {"url": pattern} value, to the allow list of the global scope
// "opener".
constexpr ScopePermission kOpenerScopes[] = {
    {"allow-default-urls", 3, kDefaultUrls},
};

// Only "open" is in the shell default set.
constexpr CommandRow kShell[] = {
    {"execute", 0}, {"kill", 0}, {"open", 1}, {"spawn", 0}, {"stdin_write", 0},
};

// clang-format off
constexpr std::string_view kCoreSets[] = {
    "core:path:default",
    "core:event:default",
    "core:window:default",
    "core:webview:default",
    "core:app:default",
    "core:image:default",
    "core:resources:default",
    "core:menu:default",
    "core:tray:default",
};
// clang-format on

constexpr EntryRow kEntries[] = {
    {"core", {}, {}, kCoreSets},
    {"core:app", kApp, {}, {}},
    {"core:event", kEvent, {}, {}},
    {"core:image", kImage, {}, {}},
    {"core:menu", kMenu, {}, {}},
    {"core:path", kPath, {}, {}},
    {"core:resources", kResources, {}, {}},
    {"core:tray", kTray, {}, {}},
    {"core:webview", kWebview, {}, {}},
    {"core:window", kWindow, {}, {}},
    {"opener", kOpener, kOpenerScopes, {}},
    {"shell", kShell, {}, {}},
};

}  // namespace

// "core" has no commands of its own. Each of its nine included sets must end in ":default" and,
// with that suffix cut off, name another key here, or building the grant table fails.
std::span<const EntryRow> catalogue_entries() { return kEntries; }

}  // namespace kv::acl::data
