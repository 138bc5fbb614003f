// While a web view starts, WebKit ends the whole process with a fatal GLib error when its
// web content process cannot run. The guard turns that into the host's own set-up failure:
// an error dialog for the user, the set-up failure line on standard error, exit code 101.
#pragma once
#include <glib.h>

#include <string>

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

// Tells the user that a web view cannot start, with `reason`, the technical cause, and
// returns the error of the set-up failure: "the web view could not start: " and `cause`.
// When the session's accessibility bus cannot be reached, both name it first: the sandbox
// of the web content process cannot start without it.
std::string report_web_view_failure(const std::string& reason, const std::string& cause);

}  // namespace kv::platform
