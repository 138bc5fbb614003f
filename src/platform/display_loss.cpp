#include "platform/display_loss.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/startup.hpp"

namespace kv::platform {
namespace {

// Xlib ends the process if this returns, so it never does. It may run on any thread that
// talks to the display; _exit avoids tearing down what other threads still use.
int end_run(Display* display) {
  // errno says little here (often EAGAIN from the last read), so it is left out.
  const std::string line = app::run_failure_line(std::string("lost the connection to display ") +
                                                 DisplayString(display));
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  _exit(app::kExitFatal);
}

}  // namespace

void end_run_on_display_loss() {
  GdkDisplay* display = gdk_display_get_default();
  if (display && GDK_IS_X11_DISPLAY(display)) XSetIOErrorHandler(end_run);
}

}  // namespace kv::platform
