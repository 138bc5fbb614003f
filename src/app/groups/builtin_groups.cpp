#include "app/groups/builtin_groups.hpp"

#include "app/groups/path_group.hpp"
#include "app/groups/table_group.hpp"
#include "app/groups/window_groups.hpp"

namespace kv::app {
namespace {

// A group the page may address that offers no command yet: events, resources, images and
// menus need page-side callbacks and native objects this host does not create, and no
// reply is ever streamed. Every call answers "Command <command> not found".
std::shared_ptr<CommandGroup> group_without_commands(std::string name) {
  return std::make_shared<TableGroup>(std::move(name), TableGroup::Table{});
}

}  // namespace

void register_builtin_groups(CommandRegistry& registry, AppInfo info,
                             std::shared_ptr<WindowQueries> windows) {
  registry.add(make_path_group());
  registry.add(group_without_commands("event"));
  registry.add(make_window_group(windows));
  registry.add(make_webview_group(windows));
  registry.add(make_app_group(std::move(info)));
  registry.add(group_without_commands("resources"));
  registry.add(group_without_commands("image"));
  registry.add(group_without_commands("menu"));
}

void register_channel_group(CommandRegistry& registry) {
  registry.add(group_without_commands(std::string(kChannelGroup)));
}

}  // namespace kv::app
