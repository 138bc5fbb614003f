// The command grants of the windows: which bridge command keys may run, for which window
// and webview labels and from which pages, plus the scopes the commands read.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "acl/glob.hpp"
#include "acl/text_map.hpp"
#include "core/json.hpp"
#include "core/result.hpp"

namespace kv::acl {

struct GrantEntry {
  std::optional<std::uint64_t> scope;  // key into the command scopes
  std::vector<GlobPattern> windows;    // over window labels
  std::vector<GlobPattern> webviews;   // over webview labels
  // Absent: pages the host serves itself. Present: remote pages whose address matches.
  std::optional<GlobPattern> remote;
};

// Scope values in the catalogue's value form (null, boolean, number, text, list, map).
struct Scope {
  std::vector<Json> allow, deny;
};

struct GrantTable {
  TextMap<std::vector<GrantEntry>> allowed;
  TextMap<std::vector<GrantEntry>> denied;
  std::map<std::uint64_t, Scope> command_scopes;
  TextMap<Scope> global_scopes;
  // Whether keys without the "plugin:" prefix are checked also when they come from local pages.
  bool check_host_commands = false;
};

// The grants of the window "main": what the default sets of "core", "opener" and "shell"
// allow, expanded from the catalogue's data. Fails if a window pattern does not compile or
// the data names a set it does not hold.
Result<GrantTable> build_grant_table();

}  // namespace kv::acl
