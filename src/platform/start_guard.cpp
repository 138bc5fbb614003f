#include "platform/start_guard.hpp"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/startup.hpp"
#include "platform/error_dialog.hpp"

namespace kv::platform {
namespace {

constexpr GLogLevelFlags kFatalLevels =
    static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);

// GLib aborts once this returns, so it must not return. The user sees the dialog first;
// the set-up failure line follows once it is closed.
void end_set_up(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
  report_web_view_failure(message);
  const std::string line =
      app::setup_failure_line(std::string("the web view could not start: ") + message);
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  _exit(app::kExitFatal);
}

}  // namespace

WebViewStartGuard::WebViewStartGuard()
    : handler_(g_log_set_handler(nullptr, kFatalLevels, end_set_up, nullptr)) {}

WebViewStartGuard::~WebViewStartGuard() { g_log_remove_handler(nullptr, handler_); }

void report_web_view_failure(const char* reason) {
  show_error_dialog("Could not start the web view.",
                    std::string("The WebKitGTK web content process could not run, so the "
                                "application cannot show its window. Check that WebKitGTK 4.1 "
                                "(libwebkit2gtk-4.1) is installed completely and that its "
                                "sandbox (bubblewrap) can run on this system.\n\n") +
                        reason);
}

}  // namespace kv::platform
