// The built-in command groups every application gets, and the channel group that carries
// streamed replies, registered in their fixed order.
#pragma once
#include <memory>

#include "app/command_registry.hpp"
#include "app/groups/app_group.hpp"
#include "app/groups/window_queries.hpp"

namespace kv::app {

inline constexpr std::string_view kChannelGroup = "__CHANNEL__";

// "path", "event", "window", "webview", "app", "resources", "image", "menu".
void register_builtin_groups(CommandRegistry& registry, AppInfo info,
                             std::shared_ptr<WindowQueries> windows);
void register_channel_group(CommandRegistry& registry);

}  // namespace kv::app
