/*
 * Builds the "app" group as a table of constant commands. Each command answers with a value fixed
 * when the group is made and ignores its arguments and its caller.
 */
#include "app/groups/app_group.hpp"

#include "app/groups/table_group.hpp"

namespace kv::app {
namespace {

TableGroup::Command constant(Json value) {
  // The value is moved into the closure once and copied out on every call.
  return [value = std::move(value)](const Json&, const CommandContext&) -> Reply { return value; };
}

}  // namespace

std::shared_ptr<CommandGroup> make_app_group(AppInfo info) {
  return std::make_shared<TableGroup>(
      "app", TableGroup::Table{
                 {"name", constant(info.name)},
                 {"version", constant(info.version)},
                 {"identifier", constant(info.identifier)},
                 {"toolkit_version", constant(info.toolkit_version)},
                 // The host runs as a plain executable, not from an installer bundle.
                 {"bundle_type", constant(nullptr)},
                 {"supports_multiple_windows", constant(true)},
             });
}

}  // namespace kv::app
