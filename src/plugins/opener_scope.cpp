/*
 * Turns ACL scope values into compiled opener entries, decides whether a target is admitted, and
 * caches each conversion. ScopeCache::global and ScopeCache::command call convert_once, which runs
 * convert_scope on the scope the authority holds; that calls convert_scope_value for each value,
 * which calls app_condition. scopes_admit then walks the converted lists through entry_admits,
 * which checks GlobPattern::matches and AppCondition::admits. A conversion, including a failed one
 * or an absent scope, is cached under the cache's own mutex and handed out as one shared pointer.
 */
#include "plugins/opener_scope.hpp"

namespace kv::plugins {
namespace {

// Every conversion error names the whole scope value as JSON, followed by the reason.
Error invalid_value(const Json& value, std::string_view why) {
  return fail("invalid opener scope value " + value.dump() + ": " + std::string(why));
}

Result<AppCondition> app_condition(const Json& value) {
  const auto app = value.find("app");
  // With no "app" or a null one, the entry admits only calls that name no program. true admits any
  // program, false admits none, and a text admits exactly that name.
  if (app == value.end() || app->is_null()) return AppCondition{AppCondition::Kind::no_program, {}};
  if (app->is_boolean())
    return AppCondition{app->get<bool>() ? AppCondition::Kind::any : AppCondition::Kind::none, {}};
  if (app->is_string()) return AppCondition{AppCondition::Kind::exact, app->get<std::string>()};
  return invalid_value(value, "`app` must be null, a boolean or a text");
}

// The entry's kind must match the target's kind, so an AddressEntry never admits a path and a
// PathEntry never admits an address.
bool entry_admits(const OpenerScopeEntry& entry, const OpenTarget& target) {
  if (target.kind == OpenTarget::Kind::address) {
    const auto* address = std::get_if<AddressEntry>(&entry);
    return address && address->url.matches(target.text) && address->app.admits(target.program);
  }
  const auto* path = std::get_if<PathEntry>(&entry);
  return path && path->path.matches(target.text) && path->app.admits(target.program);
}

}  // namespace

bool AppCondition::admits(const std::optional<std::string>& named) const {
  switch (kind) {
    case Kind::no_program: return !named.has_value();
    case Kind::any: return true;
    case Kind::none: return false;
    // For example, "app": "firefox" admits a call with "firefox" but not a call that names no
    // program.
    case Kind::exact: return named.has_value() && *named == program;
  }
  // Reached only for an enum value outside the four listed, which is then refused.
  return false;
}

Result<OpenerScopeEntry> convert_scope_value(const Json& value) {
  if (!value.is_object()) return invalid_value(value, "expected a map with `url` or `path`");
  auto app = app_condition(value);
  if (!app) return fail(app.error());
  for (const char* key : {"url", "path"}) {
    const auto text = value.find(key);
    if (text == value.end()) continue;
    if (!text->is_string())
      return invalid_value(value, std::string("`") + key + "` must be a text");
    auto pattern = acl::GlobPattern::compile(text->get<std::string>());
    if (!pattern) return invalid_value(value, pattern.error());
    if (std::string_view(key) == "url")
      return OpenerScopeEntry{AddressEntry{std::move(*pattern), std::move(*app)}};
    return OpenerScopeEntry{PathEntry{std::move(*pattern), std::move(*app)}};
  }
  return invalid_value(value, "expected a map with `url` or `path`");
}

Result<OpenerScopes> convert_scope(const acl::Scope& scope) {
  OpenerScopes out;
  // Allow values are converted, then deny values. One bad value fails the whole scope, so there is
  // never a partial result.
  for (auto [values, entries] :
       {std::pair{&scope.allow, &out.allow}, std::pair{&scope.deny, &out.deny}}) {
    for (const Json& value : *values) {
      auto entry = convert_scope_value(value);
      if (!entry) return fail(entry.error());
      entries->push_back(std::move(*entry));
    }
  }
  return out;
}

bool scopes_admit(const std::vector<std::shared_ptr<const OpenerScopes>>& scopes,
                  const OpenTarget& target) {
  // Every deny list of every scope is checked before any allow list, so a deny in one scope beats
  // an allow in another. No scopes, or no matching entry, means refused.
  for (const auto& scope : scopes) {
    for (const OpenerScopeEntry& entry : scope->deny) {
      if (entry_admits(entry, target)) return false;
    }
  }
  for (const auto& scope : scopes) {
    for (const OpenerScopeEntry& entry : scope->allow) {
      if (entry_admits(entry, target)) return true;
    }
  }
  return false;
}

ScopeCache::Converted ScopeCache::convert_once(const acl::Authority& authority,
                                               const std::string& key,
                                               const std::function<const acl::Scope*()>& find) {
  std::lock_guard guard(mutex_);
  // A hit returns the same stored pointer, whether it is a success, a cached failure or an empty
  // result for an absent scope. Each key is looked up and converted once, with first calls
  // serialised by this mutex.
  if (const auto known = converted_.find(key); known != converted_.end()) return known->second;
  Converted converted;
  {
    // The authority's lock covers both the lookup and the conversion that reads the scope, and it
    // is released before the result is stored.
    const auto authority_lock = authority.lock();
    if (const acl::Scope* scope = find())
      converted = std::make_shared<const Result<OpenerScopes>>(convert_scope(*scope));
  }
  // A null result (no such scope) is stored as well, so later calls skip the lookup.
  converted_.emplace(key, converted);
  return converted;
}

ScopeCache::Converted ScopeCache::global(const acl::Authority& authority, std::string_view group) {
  // The prefixes keep group names and command numbers apart, for example "global:opener" and
  // "command:7".
  return convert_once(authority, "global:" + std::string(group),
                      [&] { return authority.global_scope(group); });
}

ScopeCache::Converted ScopeCache::command(const acl::Authority& authority, std::uint64_t number) {
  return convert_once(authority, "command:" + std::to_string(number),
                      [&] { return authority.command_scope(number); });
}

}  // namespace kv::plugins
