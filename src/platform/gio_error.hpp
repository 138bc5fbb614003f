// GLib errors in the form the bridge reports launch failures:
// "<message> (os error <code>)", with the closest errno value as the code.
#pragma once
#include <glib.h>

#include <string>

namespace kv::platform {

int errno_of(const GError* error);
std::string describe(const GError* error);

}  // namespace kv::platform
