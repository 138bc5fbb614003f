// The secret that ties bridge messages to the host's own scripts in a window's top frame.
// Frames share the message handler but never get these scripts, so a message that does
// not begin with the window's token did not come from its top-level document.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kv::app {

inline constexpr std::size_t kBridgeTokenLength = 64;
// Stands for the token in the transport script's source.
inline constexpr std::string_view kBridgeTokenPlaceholder = "@KV_BRIDGE_TOKEN@";

// A fresh token: kBridgeTokenLength hex digits from the system's random source.
std::string new_bridge_token();
// `script` with every placeholder replaced by `token`.
std::string with_bridge_token(std::string_view script, std::string_view token);
// Whether `message` begins with `token`; never for an empty token. The time taken does
// not depend on where they differ.
bool begins_with_token(std::string_view message, std::string_view token);

}  // namespace kv::app
