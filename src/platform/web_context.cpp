#include "platform/web_context.hpp"

#include "platform/page_scheme.hpp"

namespace kv::platform {
namespace {

ObjectPtr<WebKitWebContext> make_context(const std::string& identifier) {
  CharPtr data(g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr));
  CharPtr cache(g_build_filename(g_get_user_cache_dir(), identifier.c_str(), nullptr));
  ObjectPtr<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
      "base-data-directory", data.get(), "base-cache-directory", cache.get(), nullptr));
  return ObjectPtr<WebKitWebContext>(webkit_web_context_new_with_website_data_manager(manager.get()));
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
