// The entry of a GLib callback: nothing may be thrown back through C code, so an escaped
// exception is reported on standard error and swallowed.
#pragma once
#include <cstdio>
#include <exception>

namespace kv::platform {

// Returns whether `work` ran to its end.
template <class Work>
bool run_guarded(const char* what, Work&& work) noexcept {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s failed: %s\n", what, error.what());
  } catch (...) {
    std::fprintf(stderr, "%s failed\n", what);
  }
  return false;
}

}  // namespace kv::platform
