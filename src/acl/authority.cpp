/*
 * Decides whether a bridge call may run. The grant table is searched under the authority's lock
 * for entries that match the key, fit the call's origin and name its window or webview label.
 * check then turns the outcome into a grant for a plug-in command, a pass to the host's own
 * commands, or a refusal. build_authority assembles the catalogue and grant table at start-up.
 */
#include "acl/authority.hpp"

#include <algorithm>

#include "acl/command_key.hpp"
#include "acl/messages.hpp"

namespace kv::acl {
namespace {

// An entry without a remote pattern fits only local calls; one with a remote pattern fits only
// non-local calls whose URL it matches.
bool origin_fits(const GrantEntry& entry, const CallOrigin& origin) {
  if (!entry.remote) return origin.local;
  return !origin.local && entry.remote->matches(origin.url);
}

bool any_matches(const std::vector<GlobPattern>& patterns, std::string_view label) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const GlobPattern& p) { return p.matches(label); });
}

}  // namespace

Authority::Authority(Catalogue catalogue, GrantTable grants)
    : catalogue_(std::move(catalogue)), grants_(std::move(grants)) {}

std::optional<std::vector<GrantEntry>> Authority::lookup(std::string_view key,
                                                         std::string_view window_label,
                                                         std::string_view webview_label,
                                                         const CallOrigin& origin) const {
  // A denied key refuses the lookup before any allowed entry is looked at.
  if (grants_.denied.find(key) != grants_.denied.end()) return std::nullopt;
  const auto found = grants_.allowed.find(key);
  if (found == grants_.allowed.end()) return std::nullopt;
  std::vector<GrantEntry> kept;
  for (const GrantEntry& entry : found->second) {
    if (origin_fits(entry, origin) &&
        (any_matches(entry.webviews, webview_label) || any_matches(entry.windows, window_label))) {
      kept.push_back(entry);
    }
  }
  // No fitting entry counts the same as a key that was never allowed.
  if (kept.empty()) return std::nullopt;
  return kept;
}

AccessDecision Authority::check(std::string_view key, const WindowHandle& window,
                                std::string_view webview_label, const CallOrigin& origin) const {
  std::optional<std::vector<GrantEntry>> entries;
  bool check_host_commands = false;
  {
    // Only the lookup and the flag read happen under the lock; splitting the key and building the
    // decision come after it is released.
    std::lock_guard guard(mutex_);
    entries = lookup(key, window.label(), webview_label, origin);
    check_host_commands = grants_.check_host_commands;
  }
  CommandKey parts = split_key(key);
  if (parts.plugin) {
    // The channel fetch key is granted, with no entries, whatever the grant table says about it,
    // denials included.
    if (key == kChannelFetchKey)
      return Granted{std::move(parts.group), std::move(parts.command), {}};
    if (!entries) return Refused{not_allowed_by_acl(key)};
    return Granted{std::move(parts.group), std::move(parts.command), std::move(*entries)};
  }
  // A local call reaches the host's command table unchecked unless check_host_commands is set; any
  // other call needs a fitting entry.
  if ((origin.local && !check_host_commands) || entries) return HostCommand{std::string(key)};
  return Refused{not_allowed_by_acl(key)};
}

const Scope* Authority::global_scope(std::string_view group) const {
  const auto found = grants_.global_scopes.find(group);
  return found == grants_.global_scopes.end() ? nullptr : &found->second;
}

const Scope* Authority::command_scope(std::uint64_t number) const {
  const auto found = grants_.command_scopes.find(number);
  return found == grants_.command_scopes.end() ? nullptr : &found->second;
}

std::unique_ptr<Authority> build_authority() {
  Catalogue catalogue = build_catalogue();
  auto grants = build_grant_table();
  if (!grants) return nullptr;
  return std::make_unique<Authority>(std::move(catalogue), std::move(*grants));
}

}  // namespace kv::acl
