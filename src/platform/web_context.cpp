#include "platform/web_context.hpp"

#include <string>
#include <vector>

#include "core/scheme.hpp"
#include "pages/page_request.hpp"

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

// Serves the page scheme from the embedded page table. `provider` must outlive `context`.
// The scheme is marked secure and CORS-enabled so that the page's style sheets, scripts and
// fonts under the same origin load like those of an https page.
void register_page_scheme(WebKitWebContext* context, const pages::PageProvider& provider) {
  const std::string scheme(kScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer_request,
                                         const_cast<pages::PageProvider*>(&provider), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

ObjectPtr<WebKitWebContext> make_context(const std::string& identifier) {
  CharPtr data(g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr));
  CharPtr cache(g_build_filename(g_get_user_cache_dir(), identifier.c_str(), nullptr));
  ObjectPtr<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
      "base-data-directory", data.get(), "base-cache-directory", cache.get(), nullptr));
  return ObjectPtr<WebKitWebContext>(
      webkit_web_context_new_with_website_data_manager(manager.get()));
}

}  // namespace

WebContext::WebContext(WebContextSettings settings)
    : settings_(std::move(settings)), context_(make_context(settings_.identifier)) {
  webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
  if (settings_.pages) register_page_scheme(context_.get(), *settings_.pages);
#ifdef KV_TEST_AUTOMATION
  webkit_web_context_set_automation_allowed(context_.get(), TRUE);
  g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
#endif
}

bool WebContext::automated() const {
  return webkit_web_context_is_automation_allowed(context_.get());
}

void WebContext::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                       gpointer data) {
  auto* self = static_cast<WebContext*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, self->settings_.product_name.c_str());
  webkit_application_info_set_version(info, self->settings_.version[0], self->settings_.version[1],
                                      self->settings_.version[2]);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

WebKitWebView* WebContext::on_create_web_view(WebKitAutomationSession*, gpointer data) {
  auto* self = static_cast<WebContext*>(data);
  return self->settings_.automation_view ? self->settings_.automation_view() : nullptr;
}

}  // namespace kv::platform
