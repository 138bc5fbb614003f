// Answers the webview's requests to the internal page scheme from the embedded page table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scheme.hpp"
#include "pages/page_provider.hpp"

namespace kv::pages {

using kv::kPageOrigin;

struct PageResponse {
  int status;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
};

// `url` is the whole request address, "kv://localhost/<path>" with any query or fragment.
PageResponse answer_page_request(const PageProvider& provider, std::string_view url);

// The error answer: status 500 with `text` as its plain-text body.
PageResponse failure_response(std::string_view text);

// As answer_page_request, with any exception it throws turned into the error answer, so
// that a caller inside a C callback has an answer to give.
PageResponse answer_page_request_or_failure(const PageProvider& provider, std::string_view url);

}  // namespace kv::pages
