// The opener's scope entries: scope values turned into compiled address or path patterns
// with a condition on the program a call names.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "acl/authority.hpp"
#include "acl/glob.hpp"
#include "core/json.hpp"
#include "core/result.hpp"

namespace kv::plugins {

// Which program a call may name, from a scope value's "app".
struct AppCondition {
  enum class Kind { no_program, any, none, exact } kind = Kind::no_program;
  std::string program;  // for exact
  bool admits(const std::optional<std::string>& program) const;
};

struct AddressEntry {
  acl::GlobPattern url;
  AppCondition app;
};
struct PathEntry {
  acl::GlobPattern path;
  AppCondition app;
};
using OpenerScopeEntry = std::variant<AddressEntry, PathEntry>;

struct OpenerScopes {
  std::vector<OpenerScopeEntry> allow, deny;
};

Result<OpenerScopeEntry> convert_scope_value(const Json& value);
Result<OpenerScopes> convert_scope(const acl::Scope& scope);

// What one call asks to open: an address (checked by address entries) or a path.
struct OpenTarget {
  enum class Kind { address, path } kind;
  std::string_view text;
  const std::optional<std::string>& program;
};

// Deny lists first, then allow lists; within each, the first entry that admits decides.
bool scopes_admit(const std::vector<std::shared_ptr<const OpenerScopes>>& scopes,
                  const OpenTarget& target);

// Converted scopes, made at the first call that needs them (under the authority's lock) and
// shared by every later call. One cache serves one authority.
class ScopeCache {
 public:
  using Converted = std::shared_ptr<const Result<OpenerScopes>>;

  // Nothing when the authority holds no such scope.
  Converted global(const acl::Authority& authority, std::string_view group);
  Converted command(const acl::Authority& authority, std::uint64_t number);

 private:
  Converted convert_once(const acl::Authority& authority, const std::string& key,
                         const std::function<const acl::Scope*()>& find);

  std::mutex mutex_;
  std::map<std::string, Converted> converted_;
};

}  // namespace kv::plugins
