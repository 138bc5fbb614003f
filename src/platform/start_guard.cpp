/*
 * Turns the fatal GLib error that WebKit raises when its web content process cannot run into an
 * orderly end of the run. While a guard lives, end_run handles fatal messages of the default log
 * domain: it shows a dialog, writes a failure line to standard error and exits with the fatal exit
 * code. A guard with an empty label reports a start-up failure through report_web_view_failure,
 * and one with a window label reports that window's failed restart. The guard passes the address
 * of its own label member as handler data, so it must stay in place while registered, which its
 * deleted copy operations help keep.
 */
#include "platform/start_guard.hpp"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/startup.hpp"
#include "platform/a11y_bus.hpp"
#include "platform/error_dialog.hpp"

namespace kv::platform {
namespace {

constexpr GLogLevelFlags kFatalLevels =
    static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);

// GLib aborts once this returns, so it must not return. The user sees the dialog first;
// the failure line follows once it is closed.
void end_run(const gchar*, GLogLevelFlags, const gchar* message, gpointer data) {
  // The data is the guard's restart_of_ member; it is empty only for the start-up guard.
  const std::string& restart_of = *static_cast<const std::string*>(data);
  std::string line;
  if (restart_of.empty()) {
    // At start-up the GLib message serves as both the reason shown and the cause logged.
    line = app::setup_failure_line(report_web_view_failure(message, message));
  } else {
    show_error_dialog("The page could not be shown again.",
                      "The web content process of the window ended again as soon as it was "
                      "started, so the application has to close. Start it again.\n\n" +
                          std::string(message));
    line = app::run_failure_line("the web content process of window \"" + restart_of +
                                 "\" could not start again: " + message);
  }
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // _exit ends the process at once, without atexit handlers or static destructors, so control
  // never goes back to GLib's abort.
  _exit(app::kExitFatal);
}

}  // namespace

WebViewStartGuard::WebViewStartGuard()
    : handler_(g_log_set_handler(nullptr, kFatalLevels, end_run, &restart_of_)) {}

// restart_of_ is declared before handler_, so the label is filled in before the handler can ever
// read it.
WebViewStartGuard::WebViewStartGuard(const std::string& label)
    : restart_of_(label),
      handler_(g_log_set_handler(nullptr, kFatalLevels, end_run, &restart_of_)) {}

WebViewStartGuard::~WebViewStartGuard() { g_log_remove_handler(nullptr, handler_); }

std::string report_web_view_failure(const std::string& reason, const std::string& cause) {
  const std::string failure = "the web view could not start: ";
  // When the bus is named, it comes first in both the dialog and the returned error.
  if (const auto bus = unreachable_a11y_bus()) {
    show_error_dialog("Could not start the web view.",
                      "The WebKitGTK web content process could not run because " + *bus +
                          ". Its sandbox connects to the accessibility bus that the desktop "
                          "session names; this one is usually left over from an earlier "
                          "session whose runtime folder (XDG_RUNTIME_DIR) was removed. Log in "
                          "again, or end that session's accessibility bus "
                          "(at-spi-bus-launcher).\n\n" +
                          reason);
    return failure + *bus + "; " + cause;
  }
  show_error_dialog("Could not start the web view.",
                    "The WebKitGTK web content process could not run, so the application "
                    "cannot show its window. Check that WebKitGTK 4.1 (libwebkit2gtk-4.1) is "
                    "installed completely and that its sandbox (bubblewrap) can run on this "
                    "system.\n\n" +
                        reason);
  return failure + cause;
}

}  // namespace kv::platform
