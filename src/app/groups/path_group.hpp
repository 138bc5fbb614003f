// The "path" group: lexical path operations for the page, with POSIX separators.
#pragma once
#include <memory>

#include "command/command.hpp"

namespace kv::app {

std::shared_ptr<CommandGroup> make_path_group();

}  // namespace kv::app
