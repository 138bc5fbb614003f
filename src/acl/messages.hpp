// The error texts with which a bridge call is refused before any command runs; the access
// check and the router both answer with these.
#pragma once
#include <string>
#include <string_view>

namespace kv::acl {

inline std::string not_allowed_by_acl(std::string_view key) {
  return "Command " + std::string(key) + " not allowed by ACL";
}

inline std::string plugin_not_found(std::string_view group) {
  return "plugin " + std::string(group) + " not found";
}

// `command` is the command part of a plug-in key, or the whole key of a host command.
inline std::string command_not_found(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

}  // namespace kv::acl
