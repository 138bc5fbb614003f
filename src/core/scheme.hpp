// The host's names that the page side shares: the scheme the page is served under, the
// script message handler the page posts bridge messages to, and the label of the one window.
#pragma once
#include <string_view>

// Macros only so that the addresses below are spelled from the same literals.
#define KV_SCHEME "kv"
#define KV_PAGE_HOST "localhost"
#define KV_INDEX_PAGE "index.html"

namespace kv {

inline constexpr std::string_view kScheme = KV_SCHEME;
inline constexpr std::string_view kMessageHandler = KV_SCHEME;
// WebKitGTK serves a custom scheme under its own name, not as http, so the page origin
// is "kv://localhost".
inline constexpr std::string_view kPageHost = KV_PAGE_HOST;
inline constexpr std::string_view kPageOrigin = KV_SCHEME "://" KV_PAGE_HOST;
// The page of the page folder that a window opens and that every unknown path falls back to.
inline constexpr std::string_view kIndexPage = KV_INDEX_PAGE;
inline constexpr std::string_view kStartPage = KV_SCHEME "://" KV_PAGE_HOST "/" KV_INDEX_PAGE;
// The one window the host opens, whose label its grants name and its webview goes by.
inline constexpr std::string_view kMainWindow = "main";

}  // namespace kv
