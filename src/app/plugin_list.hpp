// The plug-ins of the application builder, in registration order, each name at most once.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.hpp"

namespace kv::app {

class PluginList {
 public:
  // A later plug-in under a name already present replaces it and moves to the end, so the
  // list keeps the order of the last registrations.
  void add(std::shared_ptr<Plugin> plugin);

  std::vector<std::string> names() const;
  const std::vector<std::shared_ptr<Plugin>>& entries() const { return entries_; }

 private:
  std::vector<std::shared_ptr<Plugin>> entries_;
};

}  // namespace kv::app
