// Finding the page for a request path, with the fallbacks that end at the index page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "pages/page_provider.hpp"

namespace kv::pages {

struct FoundPage {
  std::vector<std::uint8_t> bytes;
  std::string content_type;
};

// "/" and the path's segments joined with "/"; "\" separates segments like "/".
std::string page_key(std::string_view path);

// The page for a request path (the part of the address after the origin), or the error
// "asset not found: <path>".
Result<FoundPage> look_up_page(const PageProvider& provider, std::string_view path);

}  // namespace kv::pages
