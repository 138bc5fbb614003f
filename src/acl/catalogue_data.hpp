// The compiled-in description of every catalogue entry, from which the catalogue is built.
#pragma once
#include <span>
#include <string_view>

namespace kv::acl::data {

struct CommandRow {
  std::string_view name;
  unsigned
      default_place;  // 1-based place of its allow- permission in the default set; 0: not in it
};

// A permission outside the allow-/deny- pair of a command.
struct ScopePermission {
  std::string_view identifier;
  unsigned default_place;
  std::span<const std::string_view> allowed_urls;  // each becomes {"url": pattern}
};

struct EntryRow {
  std::string_view key;                  // "core", "core:<group>" or a plug-in's name
  std::span<const CommandRow> commands;  // in byte order of the names
  std::span<const ScopePermission> scope_permissions;
  std::span<const std::string_view>
      included_sets;  // full identifiers, after the entry's own members
};

// In byte order of the keys.
std::span<const EntryRow> catalogue_entries();

}  // namespace kv::acl::data
