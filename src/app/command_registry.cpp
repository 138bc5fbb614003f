/*
 * Keeps command groups in a vector in registration order. Lookups by name scan it linearly, and
 * re-adding a name swaps the new group in at the earlier group's position.
 */
#include "app/command_registry.hpp"

#include <algorithm>

namespace kv::app {

void CommandRegistry::add(std::shared_ptr<CommandGroup> group) {
  auto same = std::find_if(groups_.begin(), groups_.end(),
                           [&](const auto& known) { return known->name() == group->name(); });
  // Replacing in place keeps names() in first-registration order.
  if (same != groups_.end()) {
    *same = std::move(group);
  } else {
    groups_.push_back(std::move(group));
  }
}

std::shared_ptr<CommandGroup> CommandRegistry::find(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->name() == name) return group;
  }
  return nullptr;
}

std::vector<std::string> CommandRegistry::names() const {
  std::vector<std::string> names;
  for (const auto& group : groups_) names.emplace_back(group->name());
  return names;
}

}  // namespace kv::app
