// The one WebKit context of the application: its own data and cache folders, the
// web-process sandbox, the page scheme and, in test builds only, WebDriver automation.
#pragma once
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "pages/page_provider.hpp"
#include "platform/handles.hpp"

namespace kv::platform {

struct WebContextSettings {
  std::string identifier;  // names the data and cache folders
  std::string product_name;
  unsigned version[3] = {0, 0, 0};
  const pages::PageProvider* pages = nullptr;
  // The web view a WebDriver session drives; asked for when the session starts.
  std::function<WebKitWebView*()> automation_view;
};

class WebContext {
 public:
  explicit WebContext(WebContextSettings settings);
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  WebKitWebContext* get() const { return context_.get(); }
  // Whether web views must be made controllable by WebDriver.
  bool automated() const;

 private:
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);

  WebContextSettings settings_;
  ObjectPtr<WebKitWebContext> context_;
};

}  // namespace kv::platform
