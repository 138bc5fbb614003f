/*
 * Builds the catalogue from the rows of catalogue data. Each entry row becomes an entry holding
 * its scope permissions, an allow and a deny permission for every command, and a default set. The
 * default set's members are ordered by their default place and followed by the row's included
 * sets. Entries are filed under the row's key, and permissions under their identifiers.
 */
#include "acl/catalogue.hpp"

#include <algorithm>
#include <utility>

#include "acl/catalogue_data.hpp"

namespace kv::acl {
namespace {

// For example "read_file" becomes "read-file"; only identifiers take this form.
std::string hyphenated(std::string_view command) {
  std::string out(command);
  std::replace(out.begin(), out.end(), '_', '-');
  return out;
}

// The allow-/deny- pair every command of a group carries.
std::pair<Permission, Permission> command_permissions(std::string_view command) {
  Permission allow;
  allow.identifier = "allow-" + hyphenated(command);
  // The command list keeps the name as written, underscores included, while the identifier is
  // hyphenated.
  allow.allowed_commands = {std::string(command)};
  Permission deny;
  deny.identifier = "deny-" + hyphenated(command);
  deny.denied_commands = {std::string(command)};
  return {std::move(allow), std::move(deny)};
}

Permission scope_permission(const data::ScopePermission& row) {
  Permission permission;
  permission.identifier = std::string(row.identifier);
  permission.allowed_scope = allowed_scope_values(row);
  return permission;
}

PermissionSet default_set(const data::EntryRow& row) {
  std::vector<std::pair<unsigned, std::string>> placed;
  for (const data::CommandRow& command : row.commands) {
    // A place of 0 keeps the command out of the default set.
    if (command.default_place != 0)
      placed.emplace_back(command.default_place, "allow-" + hyphenated(command.name));
  }
  for (const data::ScopePermission& permission : row.scope_permissions) {
    if (permission.default_place != 0)
      placed.emplace_back(permission.default_place, std::string(permission.identifier));
  }
  // Pairs sort by place, and on equal places by identifier, so places 2 and 1 put the place-1
  // identifier first.
  std::sort(placed.begin(), placed.end());
  PermissionSet set{"default", "", {}};
  for (auto& [place, identifier] : placed) set.members.push_back(std::move(identifier));
  // Included sets always follow the placed members, in row order.
  for (std::string_view full : row.included_sets) set.members.emplace_back(full);
  return set;
}

void file_permission(CatalogueEntry& entry, Permission permission) {
  // The key is copied out first because the permission is moved in the same call, and the order in
  // which arguments are evaluated is unspecified.
  std::string key = permission.identifier;
  file(entry.permissions, std::move(key), std::move(permission));
}

}  // namespace

std::vector<Json> allowed_scope_values(const data::ScopePermission& row) {
  std::vector<Json> values;
  for (std::string_view url : row.allowed_urls) values.push_back(Json{{"url", url}});
  return values;
}

Catalogue build_catalogue() {
  Catalogue catalogue;
  for (const data::EntryRow& row : data::catalogue_entries()) {
    CatalogueEntry entry;
    entry.default_set = default_set(row);
    for (const data::ScopePermission& permission : row.scope_permissions) {
      file_permission(entry, scope_permission(permission));
    }
    for (const data::CommandRow& command : row.commands) {
      auto [allow, deny] = command_permissions(command.name);
      file_permission(entry, std::move(allow));
      file_permission(entry, std::move(deny));
    }
    file(catalogue, std::string(row.key), std::move(entry));
  }
  return catalogue;
}

}  // namespace kv::acl
