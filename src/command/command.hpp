// What a bridge command group looks like to the router: the built-in groups ("path",
// "window", ...) and the plug-ins ("shell", "opener") are all reached by group name.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "acl/authority.hpp"
#include "core/json.hpp"
#include "core/result.hpp"

namespace kv {

// The answer of one bridge command: a JSON value (null when there is nothing to say)
// or the error text with which the page's promise is rejected.
using Reply = Result<Json>;

// What a granted command may read besides its arguments: the grant entries that fitted
// the call (for command scopes) and the authority record (for global scopes).
struct CommandContext {
  const acl::Authority* authority = nullptr;
  std::span<const acl::GrantEntry> entries;
  std::string window_label;
};

class CommandGroup {
 public:
  virtual ~CommandGroup() = default;
  virtual std::string_view name() const = 0;
  // Runs on a worker thread; must be safe to call concurrently. Returns nothing when the
  // group has no such command (the router answers "Command <command> not found").
  virtual std::optional<Reply> handle(std::string_view command, const Json& args,
                                      const CommandContext& context) = 0;
};

class Plugin : public CommandGroup {
 public:
  // Called once while the application is built, with the plug-in's entry of the plug-in settings
  // or JSON null. A failure stops the build.
  virtual Result<void> initialize(const Json& settings) = 0;
  // The link-click script the plug-in adds to every page, unwrapped; empty when none.
  virtual std::string link_click_script() const { return {}; }
};

}  // namespace kv
