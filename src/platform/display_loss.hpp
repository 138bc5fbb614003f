// Losing the X display is a failed run: GDK's own handler would end the process with exit
// code 1 and no word, so the host puts its run-failure line and exit code in its place.
#pragma once

namespace kv::platform {

// Call once GTK has opened its display; does nothing on a display other than X11.
void end_run_on_display_loss();

}  // namespace kv::platform
