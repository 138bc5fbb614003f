#include "platform/page_scheme.hpp"

#include <string>
#include <vector>

#include "core/scheme.hpp"
#include "pages/page_request.hpp"
#include "platform/handles.hpp"

namespace kv::platform {
namespace {

using StreamPtr = ObjectPtr<GInputStream>;
using ResponsePtr = ObjectPtr<WebKitURISchemeResponse>;

BytesPtr to_bytes(std::vector<std::uint8_t> body) {
  auto* owned = new std::vector<std::uint8_t>(std::move(body));
  return BytesPtr(g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, owned));
}

void finish(WebKitURISchemeRequest* request, pages::PageResponse answer) {
  const gsize length = answer.body.size();
  BytesPtr body = to_bytes(std::move(answer.body));
  StreamPtr stream(g_memory_input_stream_new_from_bytes(body.get()));
  ResponsePtr response(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
    if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0) {
      webkit_uri_scheme_response_set_content_type(response.get(), value.c_str());
    }
  }
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Nothing may be thrown back into WebKit. answer_page_request_or_failure is the one catch
// of a page request and answers any failure with status 500; what could still throw here
// is running out of memory, which ends the program, as it does in GLib's own allocations.
void answer_request(WebKitURISchemeRequest* request, gpointer data) noexcept {
  const auto& provider = *static_cast<const pages::PageProvider*>(data);
  finish(request, pages::answer_page_request_or_failure(
                      provider, webkit_uri_scheme_request_get_uri(request)));
}

}  // namespace

void register_page_scheme(WebKitWebContext* context, const pages::PageProvider& provider) {
  const std::string scheme(kScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer_request,
                                         const_cast<pages::PageProvider*>(&provider), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace kv::platform
