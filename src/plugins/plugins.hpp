// The two link-opening plug-ins of the host.
#pragma once
#include <memory>

#include "command/command.hpp"
#include "plugins/launcher.hpp"

namespace kv::plugins {

// "shell": open (checked against its open expression), and the program-running commands,
// which this build does not offer.
std::unique_ptr<Plugin> make_shell_plugin(std::shared_ptr<Launcher> launcher);

// "opener": open_url (checked against its address scopes), open_path, reveal_item_in_dir.
// Carries its link-click script only when asked to open links on click.
std::unique_ptr<Plugin> make_opener_plugin(std::shared_ptr<Launcher> launcher,
                                           bool open_links_on_click);

}  // namespace kv::plugins
