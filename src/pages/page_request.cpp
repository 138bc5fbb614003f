#include "pages/page_request.hpp"

#include "pages/page_lookup.hpp"

namespace kv::pages {

PageResponse answer_page_request(const PageProvider& provider, std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::string_view path = url.starts_with(kPageOrigin) && url.size() > kPageOrigin.size()
                                    ? url.substr(kPageOrigin.size())
                                    : std::string_view{};

  PageResponse response{200, {{"Access-Control-Allow-Origin", std::string(kPageOrigin)}}, {}};
  Result<FoundPage> page = look_up_page(provider, path);
  if (!page) {
    response.status = 500;
    response.headers.emplace_back("Content-Type", "text/plain");
    response.body.assign(page.error().begin(), page.error().end());
    return response;
  }
  response.headers.emplace_back("Content-Type", std::move(page->content_type));
  response.body = std::move(page->bytes);
  return response;
}

}  // namespace kv::pages
