// The permission catalogue: every command group the host knows, its commands' permissions
// and its default set. Built once at start-up and carried beside the grants; nothing reads
// it while the program runs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acl/text_map.hpp"
#include "core/json.hpp"

namespace kv::acl {

struct Permission {
  std::string identifier;
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<std::vector<Json>> allowed_scope;
  std::optional<std::vector<Json>> denied_scope;
  std::optional<std::string> description;
  std::optional<std::vector<std::string>> platforms;
  std::optional<std::uint64_t> version;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  // Identifiers of permissions of the same entry, or "<catalogue key>:<set>", as stored.
  std::vector<std::string> members;
};

struct CatalogueEntry {
  std::optional<PermissionSet> default_set;
  TextMap<Permission> permissions;
  TextMap<PermissionSet> sets;
  std::optional<Json> global_scope_schema;
};

using Catalogue = TextMap<CatalogueEntry>;

Catalogue build_catalogue();

}  // namespace kv::acl
