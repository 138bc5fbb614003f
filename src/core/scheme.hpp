// The host's one name on the page side: the scheme the page is served under and the
// script message handler the page posts bridge messages to.
#pragma once
#include <string_view>

// A macro only so that the addresses below are spelled from the same literal.
#define KV_SCHEME "kv"

namespace kv {

inline constexpr std::string_view kScheme = KV_SCHEME;
inline constexpr std::string_view kMessageHandler = KV_SCHEME;
// WebKitGTK serves a custom scheme under its own name, not as http, so the page origin
// is "kv://localhost".
inline constexpr std::string_view kPageHost = "localhost";
inline constexpr std::string_view kPageOrigin = KV_SCHEME "://localhost";
inline constexpr std::string_view kStartPage = KV_SCHEME "://localhost/index.html";

}  // namespace kv
