// Answers the webview's requests to the internal page scheme from the embedded page table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/page_provider.hpp"

namespace kv::pages {

// WebKitGTK serves a custom scheme under its own name, not as http, so the page origin
// is "kv://localhost".
inline constexpr std::string_view kPageScheme = "kv";
inline constexpr std::string_view kPageOrigin = "kv://localhost";

struct PageResponse {
  int status;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
};

// `url` is the whole request address, "kv://localhost/<path>" with any query or fragment.
PageResponse answer_page_request(const PageProvider& provider, std::string_view url);

}  // namespace kv::pages
