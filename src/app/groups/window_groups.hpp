// The "window" and "webview" groups: read-only queries about the calling window. The
// setters have no grant, so they are not offered.
#pragma once
#include <memory>

#include "app/groups/window_queries.hpp"
#include "command/command.hpp"

namespace kv::app {

std::shared_ptr<CommandGroup> make_window_group(std::shared_ptr<WindowQueries> windows);
std::shared_ptr<CommandGroup> make_webview_group(std::shared_ptr<WindowQueries> windows);

}  // namespace kv::app
