// The command groups the bridge can reach, by name. Filled while the application is built
// and only read afterwards, from any thread.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.hpp"

namespace kv::app {

class CommandRegistry {
 public:
  // A group under a name already present replaces the earlier one in its place.
  void add(std::shared_ptr<CommandGroup> group);

  std::shared_ptr<CommandGroup> find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<std::shared_ptr<CommandGroup>> groups_;
};

}  // namespace kv::app
