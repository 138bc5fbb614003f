#include "acl/grants.hpp"

#include <string>
#include <string_view>

#include "acl/catalogue.hpp"
#include "acl/command_key.hpp"
#include "core/scheme.hpp"

namespace kv::acl {
namespace {

// The default sets whose commands the window "main" may run.
constexpr std::string_view kMainWindowSets[] = {"core", "opener", "shell"};

const data::EntryRow* find_entry(std::string_view key) {
  for (const data::EntryRow& row : data::catalogue_entries()) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// What the default set of the entry `key` allows, from the catalogue's data: the commands of
// its allow- members as bridge command keys, and the scope values of its scope members under
// the entry's group; an included set is expanded the same way.
Result<void> expand_default_set(std::string_view key, GrantTable& table,
                                std::vector<std::string>& keys) {
  const data::EntryRow* row = find_entry(key);
  if (!row) return fail("no catalogue entry `" + std::string(key) + "`");
  constexpr std::string_view kCore = "core:";
  const std::string_view group = key.starts_with(kCore) ? key.substr(kCore.size()) : key;
  for (const data::CommandRow& command : row->commands) {
    if (command.default_place != 0) {
      keys.push_back(std::string(kPluginPrefix).append(group).append("|").append(command.name));
    }
  }
  for (const data::ScopePermission& permission : row->scope_permissions) {
    if (permission.default_place == 0) continue;
    std::vector<Json>& allow = table.global_scopes[std::string(group)].allow;
    for (Json& value : allowed_scope_values(permission)) allow.push_back(std::move(value));
  }
  constexpr std::string_view kDefaultSuffix = ":default";
  for (std::string_view included : row->included_sets) {
    if (!included.ends_with(kDefaultSuffix)) {
      return fail("not a default set: `" + std::string(included) + "`");
    }
    Result<void> expanded = expand_default_set(
        included.substr(0, included.size() - kDefaultSuffix.size()), table, keys);
    if (!expanded) return expanded;
  }
  return {};
}

}  // namespace

Result<GrantTable> build_grant_table() {
  GrantTable table;
  std::vector<std::string> keys;
  for (std::string_view set : kMainWindowSets) {
    Result<void> expanded = expand_default_set(set, table, keys);
    if (!expanded) return fail(expanded.error());
  }
  for (std::string& key : keys) {
    auto main = GlobPattern::compile(kMainWindow);
    if (!main) return fail(main.error());
    GrantEntry entry;
    entry.windows.push_back(std::move(*main));
    std::vector<GrantEntry> entries;
    entries.push_back(std::move(entry));
    file(table.allowed, std::move(key), std::move(entries));
  }
  table.check_host_commands = false;
  return table;
}

}  // namespace kv::acl
