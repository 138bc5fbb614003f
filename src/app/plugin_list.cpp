/*
 * Keeps the registered plug-ins with each name at most once. names() and entries() report them in
 * the same order.
 */
#include "app/plugin_list.hpp"

#include <algorithm>

namespace kv::app {

void PluginList::add(std::shared_ptr<Plugin> plugin) {
  // Every earlier entry with this name is removed before the new one is appended, so a duplicate
  // leaves exactly one entry.
  std::erase_if(entries_, [&](const auto& entry) { return entry->name() == plugin->name(); });
  entries_.push_back(std::move(plugin));
}

std::vector<std::string> PluginList::names() const {
  std::vector<std::string> names;
  for (const auto& entry : entries_) names.emplace_back(entry->name());
  return names;
}

}  // namespace kv::app
