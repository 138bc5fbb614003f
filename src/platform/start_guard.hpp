// While a web view starts, WebKit ends the whole process with a fatal GLib error when its
// web content process cannot run. The guard turns that into the host's own set-up failure:
// an error dialog for the user, the set-up failure line on standard error, exit code 101.
// WebKit does the same when a content process started again after a crash dies before it
// has reported itself (within a few milliseconds); that cannot be caught or survived, so
// while a window's page loads again the guard ends the run in the same orderly way, with
// the run failure line.
#pragma once
#include <glib.h>

#include <string>

namespace kv::platform {

class WebViewStartGuard {
 public:
  // At start-up.
  WebViewStartGuard();
  // While the page of window `label` loads again after its content process ended.
  explicit WebViewStartGuard(const std::string& label);
  ~WebViewStartGuard();
  WebViewStartGuard(const WebViewStartGuard&) = delete;
  WebViewStartGuard& operator=(const WebViewStartGuard&) = delete;

 private:
  std::string restart_of_;  // the window's label on a restart
  guint handler_;
};

// Tells the user that a web view cannot start, with `reason`, the technical cause, and
// returns the error of the set-up failure: "the web view could not start: " and `cause`.
// When the session's accessibility bus cannot be reached, both name it first: the sandbox
// of the web content process cannot start without it.
std::string report_web_view_failure(const std::string& reason, const std::string& cause);

}  // namespace kv::platform
