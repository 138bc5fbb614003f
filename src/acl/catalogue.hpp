// The permission catalogue: every command group the host knows, its commands' permissions
// and its default set. Built once at start-up and carried beside the grants; nothing reads
// it while the program runs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "acl/catalogue_data.hpp"
#include "acl/text_map.hpp"
#include "core/json.hpp"

namespace kv::acl {

// No permission of this catalogue has a description, denied scope values, a platform list
// or a version, so the record has no room for them.
struct Permission {
  std::string identifier;
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<std::vector<Json>> allowed_scope;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  // Identifiers of permissions of the same entry, or "<catalogue key>:<set>", as stored.
  std::vector<std::string> members;
};

// No entry has a set besides its default set, nor a global scope schema.
struct CatalogueEntry {
  std::optional<PermissionSet> default_set;
  TextMap<Permission> permissions;
};

using Catalogue = TextMap<CatalogueEntry>;

Catalogue build_catalogue();

// The scope values a scope permission of the catalogue's data allows, in its order.
std::vector<Json> allowed_scope_values(const data::ScopePermission& row);

}  // namespace kv::acl
