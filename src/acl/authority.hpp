// The authority record: the catalogue and the grants behind one lock, and the access check
// that every bridge call passes before its command runs.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "acl/catalogue.hpp"
#include "acl/grants.hpp"
#include "acl/origin.hpp"
#include "core/window_handle.hpp"

namespace kv::acl {

// A plug-in command that may run, with the grant entries that fitted the call.
struct Granted {
  std::string group, command;
  std::vector<GrantEntry> entries;
};
// A key without the "plugin:" prefix that may go to the host's own command table.
struct HostCommand {
  std::string key;
};
struct Refused {
  std::string message;
};
using AccessDecision = std::variant<Granted, HostCommand, Refused>;

class Authority {
 public:
  Authority(Catalogue catalogue, GrantTable grants);

  // Takes the authority lock, then the window's own lock to read its label.
  AccessDecision check(std::string_view key, const WindowHandle& window,
                       std::string_view webview_label, const CallOrigin& origin) const;

  const Scope* global_scope(std::string_view group) const;
  const Scope* command_scope(std::uint64_t number) const;

  // For commands that must read or convert scopes under the authority's lock.
  std::unique_lock<std::mutex> lock() const { return std::unique_lock(mutex_); }
  const Catalogue& catalogue() const { return catalogue_; }

 private:
  std::optional<std::vector<GrantEntry>> lookup(std::string_view key, std::string_view window_label,
                                                std::string_view webview_label,
                                                const CallOrigin& origin) const;

  mutable std::mutex mutex_;
  Catalogue catalogue_;
  GrantTable grants_;
};

// The catalogue, then the grant table, then the authority; nothing when the grant table
// cannot be built (the start-up then stops).
std::unique_ptr<Authority> build_authority();

}  // namespace kv::acl
