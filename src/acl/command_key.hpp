// Bridge command keys: "plugin:<group>|<command>" for a command group, anything else for a
// host command.
#pragma once
#include <string>
#include <string_view>

namespace kv::acl {

inline constexpr std::string_view kPluginPrefix = "plugin:";
// The bridge's own channel-data fetch; it passes the access check unchecked.
inline constexpr std::string_view kChannelFetchKey = "plugin:__CHANNEL__|fetch";

struct CommandKey {
  bool plugin = false;  // false: a host command, named by the whole key
  std::string group;    // up to the first "|"
  std::string command;  // from that bar up to the next one or the end; empty without a bar
};

inline CommandKey split_key(std::string_view key) {
  if (key.substr(0, kPluginPrefix.size()) != kPluginPrefix) return {false, {}, {}};
  const std::string_view rest = key.substr(kPluginPrefix.size());
  const auto bar = rest.find('|');
  if (bar == std::string_view::npos) return {true, std::string(rest), {}};
  const std::string_view after = rest.substr(bar + 1);
  return {true, std::string(rest.substr(0, bar)), std::string(after.substr(0, after.find('|')))};
}

}  // namespace kv::acl
