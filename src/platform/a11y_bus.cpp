/*
 * Finds the accessibility bus address in the order the accessibility libraries use, then tries to
 * open a connection to it and turns a failure into a message. Only whether opening the stream
 * succeeds is used.
 */
#include "platform/a11y_bus.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gio/gio.h>

#include "platform/handles.hpp"

namespace kv::platform {
namespace {

using VariantPtr = Handle<GVariant, g_variant_unref>;

constexpr int kAskTimeoutMs = 1000;

// Where the accessibility libraries look, in their order: the environment, the root window
// of the X display, the bus launcher on the session bus (not started for this question).
std::optional<std::string> a11y_bus_address() {
  if (const char* address = g_getenv("AT_SPI_BUS_ADDRESS"); address && *address) return address;

  GdkDisplay* display = gdk_display_get_default();
  if (display && GDK_IS_X11_DISPLAY(display)) {
    Display* x = gdk_x11_display_get_xdisplay(display);
    // With only_if_exists set, an atom that no client has created comes back as None, and the root
    // window is not read.
    const Atom name = XInternAtom(x, "AT_SPI_BUS", True);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    if (name != None &&
        XGetWindowProperty(x, DefaultRootWindow(x), name, 0, 4096, False, XA_STRING, &type, &format,
                           &items, &left, &data) == Success &&
        data) {
      // The address is copied before XFree releases Xlib's buffer.
      std::string address(reinterpret_cast<const char*>(data), items);
      XFree(data);
      if (!address.empty()) return address;
    }
  }

  ObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return std::nullopt;
  // NO_AUTO_START keeps the question from launching the bus service, and kAskTimeoutMs limits the
  // wait to one second.
  VariantPtr reply(g_dbus_connection_call_sync(
      bus.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
      G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kAskTimeoutMs, nullptr, nullptr));
  if (!reply) return std::nullopt;
  const gchar* address = nullptr;
  // The &s format borrows the string from the reply, so it is copied into the result while reply
  // is still alive.
  g_variant_get(reply.get(), "(&s)", &address);
  return address && *address ? std::optional<std::string>(address) : std::nullopt;
}

}  // namespace

std::optional<std::string> unreachable_a11y_bus() {
  const auto address = a11y_bus_address();
  if (!address) return std::nullopt;
  ErrorPtr error;
  ObjectPtr<GIOStream> stream(
      g_dbus_address_get_stream_sync(address->c_str(), nullptr, nullptr, error.out()));
  if (stream) return std::nullopt;
  return "the accessibility bus " + *address +
         " cannot be reached: " + (error ? error.get()->message : "unknown error");
}

}  // namespace kv::platform
