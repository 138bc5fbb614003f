// The page-side scripts that the host installs into every page, compiled in from the
// same-named .js files of this folder.
#pragma once
#include <string_view>

namespace kv::scripts {

// transport.js: the page-internal function that carries bridge commands to the host.
std::string_view transport();
// core-bridge.js: defines the host bridge object of the page.
std::string_view core_bridge();
// opener-members.js: the opener's members of the host bridge.
std::string_view opener_members();
// shell-members.js: the shell's members of the host bridge.
std::string_view shell_members();
// shell-link-click.js: the shell plug-in's link-click handling.
std::string_view shell_link_click();
// opener-link-click.js: the opener plug-in's link-click handling.
std::string_view opener_link_click();

}  // namespace kv::scripts
