/*
 * Turns a request address into an HTTP-style answer: it strips the query and fragment, takes the
 * text after the page origin, looks that up, and wraps either the page or the error.
 */
#include "pages/page_request.hpp"

#include <exception>

#include "pages/page_lookup.hpp"

namespace kv::pages {

PageResponse answer_page_request(const PageProvider& provider, std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  // An address outside the origin, or the bare origin itself, becomes the empty path, which the
  // lookup serves as the index page.
  const std::string_view path = url.starts_with(kPageOrigin) && url.size() > kPageOrigin.size()
                                    ? url.substr(kPageOrigin.size())
                                    : std::string_view{};

  Result<FoundPage> page = look_up_page(provider, path);
  if (!page) return failure_response(page.error());
  // Success and failure answers both carry Access-Control-Allow-Origin set to the page origin.
  PageResponse response{200, {{"Access-Control-Allow-Origin", std::string(kPageOrigin)}}, {}};
  response.headers.emplace_back("Content-Type", std::move(page->content_type));
  response.body = std::move(page->bytes);
  return response;
}

PageResponse failure_response(std::string_view text) {
  return PageResponse{
      500,
      {{"Access-Control-Allow-Origin", std::string(kPageOrigin)}, {"Content-Type", "text/plain"}},
      {text.begin(), text.end()}};
}

PageResponse answer_page_request_or_failure(const PageProvider& provider, std::string_view url) {
  try {
    return answer_page_request(provider, url);
  } catch (const std::exception& error) {
    return failure_response(error.what());
  } catch (...) {
    return failure_response("the page request failed");
  }
}

}  // namespace kv::pages
