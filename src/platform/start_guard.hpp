// While a web view starts, WebKit ends the whole process with a fatal GLib error when its
// web content process cannot run. The guard turns that into the host's own set-up failure:
// an error dialog for the user, the set-up failure line on standard error, exit code 101.
#pragma once
#include <glib.h>

namespace kv::platform {

class WebViewStartGuard {
 public:
  WebViewStartGuard();
  ~WebViewStartGuard();
  WebViewStartGuard(const WebViewStartGuard&) = delete;
  WebViewStartGuard& operator=(const WebViewStartGuard&) = delete;

 private:
  guint handler_;
};

// What the user is told when a web view cannot start; `reason` is the technical cause.
void report_web_view_failure(const char* reason);

}  // namespace kv::platform
